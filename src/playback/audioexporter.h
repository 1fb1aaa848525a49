#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "playback/samplertrack.h"
#include "playback/sorvanelsampler.h"

class QObject;

// Renders a performance offline, on its own thread and through a private
// synthesizer, into a 16-bit stereo sound file at 44100 frames a second,
// WAV or AIFF. The file is written under a temporary name and takes the
// chosen name only once it is whole, so a failed export leaves an existing
// file as it was.
class AudioExporter : public QThread
{
    Q_OBJECT

public:
    // The sound files it writes.
    enum class Format { Wav, Aiff };
    enum Outcome {
        Written,   // the whole performance and its release tails
        Cancelled, // the frames rendered until cancel, in a valid file
        Empty,     // the performance ends at 0 ms: a valid file without samples
        Shortened, // the first maxLengthMs of a longer performance
        Failed     // nothing written (or an existing file left as it was)
    };
    // The longest file written: six hours, whose size still fits the
    // 32-bit size fields of both formats.
    static constexpr quint32 maxLengthMs = 6u * 3600u * 1000u;
    static constexpr int frameRate = 44100;

    // The signals reach the receiver's slots receiveExporterProgress(int)
    // and receiveExporterStatus(bool), queued, when it has them.
    AudioExporter(const QVector<SamplerTrack> &tracks, const QString &path, Format format, QObject *receiver,
                  float volume);

    // May be called from any thread; the rendering stops after the block
    // of frames it is in (some 12 ms of sound).
    void cancel();
    // How the export ended; read once completed was emitted.
    Outcome outcome() const { return result.load(); }
    // Seconds of sound in the file written.
    double writtenSeconds() const { return double(writtenFrames.load()) / frameRate; }
    // Before start: what the private synthesizer loads its instruments with.
    void setSampleLoader(NSampler::SorvanelSampler::SampleLoader loader);
    // Before start: a shorter cap than maxLengthMs.
    void setLengthLimit(quint32 ms) { lengthLimitMs = std::min(ms, maxLengthMs); }

    // Renders and writes on the calling thread (what the thread runs).
    void exportFile();

    // The file header for dataBytes bytes of samples.
    static QByteArray header(Format format, quint32 dataBytes);
    // One sample as the files hold it: scaled by 32767 and truncated towards
    // zero, out-of-range values held at full scale.
    static qint16 toSample(float value)
    {
        if (std::isnan(value))
            return 0;
        return qint16(std::max(-1.0f, std::min(1.0f, value)) * 32767.0f);
    }

signals:
    void progressed(int percent);
    void completed(bool successful);

protected:
    void run() override;

private:
    QVector<SamplerTrack> tracks;
    QString path;
    Format format;
    std::atomic<bool> cancelled{false};
    float volume;
    NSampler::SorvanelSampler::SampleLoader sampleLoader;
    quint32 lengthLimitMs = maxLengthMs;
    std::atomic<Outcome> result{Failed};
    std::atomic<qint64> writtenFrames{0};
};
