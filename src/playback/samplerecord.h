#pragma once

#include <QString>
#include <QVector>

// One recorded sample. Records never change once loaded and live as long as
// their synthesizer, so events and voices may keep pointers to them.
struct SampleRecord
{
    // The values of 16-bit frames (one or two channels interleaved) as the
    // render loop reads them: nominally -1 to 1 at 44100 frames per second.
    static QVector<float> fromPcm16(const qint16 *values, int count);
    static constexpr float pcm16Scale = 1.0f / 32767.0f;

    float frequency = 1.0f; // base frequency of the recording; 1.0 for drums and synthetic waves
    qint32 level = 0;       // drum stroke level this sample answers to
    float recordedLoudness = 0.5f;
    QVector<float> data; // never empty once loaded: a missing file gives two zeros
    QString fileName;
    qint32 loopMode = 0; // 0 none, 1 forward, 2 forward-backward (played forward)
    qint32 startFrame = 0;
    qint32 endFrame = -1; // without a loop the voice ends here; -1: at the end of the data
    qint32 loopStart = 0;
    qint32 loopEnd = 0;
    qint32 attack = 0;  // attack ramp in frames at 44100 per second; 0: none
    qint32 release = 0; // longest release ramp in frames
    bool monophonic = false;
    bool stereo = true; // data holds two interleaved channels
    float sampleRate = 44100.0f;

    int channels() const { return stereo ? 2 : 1; }
    int frameCount() const { return data.size() / channels(); }
};
