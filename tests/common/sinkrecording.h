#pragma once

#include <QByteArray>
#include <QProcess>
#include <QVector>

// The null sink's monitor from begin() on, recorded by parec as mono floats
// at 44100 frames a second; stop() ends it. The monitor runs at the sink's
// pace, so frames count time even when a loaded machine starts the recorder
// late or reads it slowly: a test waits for frames, never for the clock.
class SinkRecording
{
public:
    static constexpr int rate = 44100;

    SinkRecording() = default;
    ~SinkRecording();
    SinkRecording(const SinkRecording &) = delete;
    SinkRecording &operator=(const SinkRecording &) = delete;

    // Starts the recorder and waits until the sink is heard: a tenth of a
    // second recorded. False when it did not start or heard nothing.
    bool begin();
    // The frames recorded so far.
    int frames();
    // Waits until `count` frames are recorded; false when the recorder ends
    // or `timeoutMs` passes first. The event loop runs meanwhile, so a
    // program the test drives is read and answered as ever.
    bool waitForFrames(int count, int timeoutMs = 30000);
    // Waits until a frame louder than `level` is recorded, from frame
    // `from` on: its index, or -1 after the time-out.
    int waitForSound(float level, int from = 0, int timeoutMs = 30000);
    // Waits until `count` frames in a row from frame `from` on are no louder
    // than `level`: the first of them, or -1 after the time-out.
    int waitForQuiet(float level, int count, int from = 0, int timeoutMs = 30000);
    // The first frame, from `from` to the frames recorded so far, of a
    // twentieth of a second louder than `level` and than half as much again
    // as the twentieth before it: a sound that begins there, where a sound
    // dying away only grows quieter. -1 when none begins.
    int firstOnset(float level, int from);
    // Ends the recorder: every frame recorded.
    QVector<float> stop();

    // The loudest frame of `samples` from `from`, `count` frames long
    // (to the end when negative).
    static float peak(const QVector<float> &samples, int from = 0, int count = -1);

private:
    float sampleAt(int frame) const;
    QVector<float> samples() const;
    QProcess process;
    QByteArray raw;
};
