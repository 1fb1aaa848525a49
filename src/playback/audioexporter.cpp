/*
 * Renders the tracks block by block through a sampler of its own, converts the floats to 16-bit
 * samples and writes them in chunks behind a header. The header is written twice: first with a
 * size of 0 to hold its place, then over it once the number of frames is known. The sample loader
 * and the length limit must be set before the thread starts, while cancel reaches the running loop
 * through an atomic flag. The result and the frame count are stored before completed reports
 * success, so a receiver can read them in its slot.
 */
#include "playback/audioexporter.h"

#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>

#include "playback/ownerslots.h"

namespace {

// At 4 bytes a frame, one full chunk is a file write of 65536 bytes.
constexpr int chunkFrames = 16384;
// Frames rendered per call: a cancel waits at most this long (12 ms of sound).
constexpr int blockFrames = 512;

// Copies exactly four characters and no terminating zero, so tag must have at least four.
void putTag(char *at, const char *tag)
{
    std::copy(tag, tag + 4, at);
}

} // namespace

AudioExporter::AudioExporter(const QVector<SamplerTrack> &tracks, const QString &path, Format format,
                             QObject *receiver, float volume)
    : tracks(tracks), path(path), format(format), volume(volume)
{
    if (!receiver)
        return;
    OwnerSlots::connectQueued(this, QMetaMethod::fromSignal(&AudioExporter::completed), receiver,
                              OwnerSlots::receiveExporterStatus);
    OwnerSlots::connectQueued(this, QMetaMethod::fromSignal(&AudioExporter::progressed), receiver,
                              OwnerSlots::receiveExporterProgress);
}

// Only sets the flag; exportFile looks at it before each block, then still finishes the file with
// the frames it has.
void AudioExporter::cancel()
{
    cancelled = true;
}

void AudioExporter::setSampleLoader(NSampler::SorvanelSampler::SampleLoader loader)
{
    sampleLoader = std::move(loader);
}

void AudioExporter::run()
{
    exportFile();
}

// The size fields count what follows them: 44 - 8 = 36 bytes of WAV header plus the samples, and
// 54 - 8 = 46 for AIFF. WAV fields are little-endian, AIFF fields big-endian.
QByteArray AudioExporter::header(Format format, quint32 dataBytes)
{
    // Written into an array of its own rather than a byte array's buffer,
    // whose size an optimising compiler cannot follow and warns about.
    char h[54] = {};
    if (format == Format::Wav) {
        putTag(h, "RIFF");
        qToLittleEndian<quint32>(dataBytes + 36, h + 4);
        putTag(h + 8, "WAVE");
        putTag(h + 12, "fmt ");
        qToLittleEndian<quint32>(16, h + 16);
        qToLittleEndian<quint16>(1, h + 20);
        qToLittleEndian<quint16>(2, h + 22);
        qToLittleEndian<quint32>(quint32(frameRate), h + 24);
        // Bytes per second: 44100 frames of 2 channels of 2 bytes, 176400.
        qToLittleEndian<quint32>(quint32(frameRate) * 4, h + 28);
        qToLittleEndian<quint16>(4, h + 32);
        qToLittleEndian<quint16>(16, h + 34);
        putTag(h + 36, "data");
        qToLittleEndian<quint32>(dataBytes, h + 40);
        return QByteArray(h, 44);
    }
    putTag(h, "FORM");
    qToBigEndian<quint32>(dataBytes + 46, h + 4);
    putTag(h + 8, "AIFF");
    putTag(h + 12, "COMM");
    qToBigEndian<quint32>(18, h + 16);
    qToBigEndian<qint16>(2, h + 20);
    qToBigEndian<quint32>(dataBytes / 4, h + 22);
    qToBigEndian<qint16>(16, h + 26);
    // 44100 as an 80-bit extended number.
    const unsigned char rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    std::copy(rate, rate + 10, h + 28);
    putTag(h + 38, "SSND");
    // The chunk's size includes its offset and block size fields, 8 bytes that stay 0 from the
    // array's initialisation.
    qToBigEndian<quint32>(dataBytes + 8, h + 42);
    return QByteArray(h, 54);
}

void AudioExporter::exportFile()
{
    // Set first, so that each early return leaves the outcome at Failed.
    result = Failed;
    writtenFrames = 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        emit completed(false);
        return;
    }
    const bool bigEndian = format == Format::Aiff;
    const QByteArray emptyHeader = header(format, 0);
    bool ok = file.write(emptyHeader) == emptyHeader.size();

    // The latest note end in milliseconds, over all tracks. It decides whether there is anything
    // to render and scales the progress.
    quint32 maxEnd = 0;
    for (const SamplerTrack &track : qAsConst(tracks))
        for (const NSampler::NSNote &event : track.events)
            maxEnd = std::max(maxEnd, event.end);

    quint64 frames = 0;
    int lastPercent = 0;
    Outcome outcome = Written;
    if (maxEnd == 0) {
        // Nothing sounds: no rendering, and no progress to scale.
        outcome = Empty;
    } else {
        auto sampler = std::make_unique<NSampler::SorvanelSampler>(true);
        if (sampleLoader)
            sampler->setSampleLoader(sampleLoader);
        sampler->clearTracks();
        sampler->setVolume(volume);
        for (const SamplerTrack &track : qAsConst(tracks)) {
            if (track.events.isEmpty())
                continue;
            const int k = sampler->addTrack(track.instrument, track.events);
            sampler->setTrackVolume(k, track.volume);
            sampler->setTrackPan(k, track.pan);
        }
        sampler->play();
        // Widened to 64 bits because the product overflows 32. At six hours it gives 952560000
        // frames, or 3810240000 bytes, which still fits a 32-bit size.
        const quint64 maxFrames = quint64(lengthLimitMs) * quint64(frameRate) / 1000;
        // Percent per millisecond: an end at 200000 ms gives 0.0005, so position 50000 reads as
        // 25. The lower bound of 1 avoids a division by zero when the limit is 0.
        const float scale = 100.0f / float(std::max(1u, std::min(maxEnd, lengthLimitMs)));
        QByteArray chunk(4 * chunkFrames, '\0');
        QVector<float> rendered(2 * blockFrames);
        int inChunk = 0;
        while (ok && sampler->isPlaying()) {
            if (cancelled.load()) {
                outcome = Cancelled;
                break;
            }
            // Tested after isPlaying, so a performance that ends exactly at the limit counts as
            // Written, not Shortened.
            if (frames == maxFrames) {
                outcome = Shortened;
                break;
            }
            // A block at a time, the last one ending with the performance:
            // the same frames as one at a time, and a cancel is seen
            // between blocks.
            const unsigned wanted = unsigned(std::min<quint64>(
                {quint64(blockFrames), maxFrames - frames, quint64(chunkFrames - inChunk)}));
            // May return fewer frames than wanted when the performance ends inside the block, so
            // everything below goes by count.
            const unsigned count = sampler->renderToEnd(rendered.data(), wanted);
            char *at = chunk.data() + 4 * inChunk;
            const float *values = rendered.constData();
            if (bigEndian) {
                for (unsigned i = 0; i < 2 * count; ++i)
                    qToBigEndian<qint16>(toSample(values[i]), at + 2 * i);
            } else {
                for (unsigned i = 0; i < 2 * count; ++i)
                    qToLittleEndian<qint16>(toSample(values[i]), at + 2 * i);
            }
            frames += count;
            inChunk += int(count);
            if (inChunk == chunkFrames) {
                ok = file.write(chunk) == chunk.size();
                inChunk = 0;
            }
            // The clock rewinds to 0 on the frame that ends the performance:
            // the percentage never goes back.
            const int percent =
                std::max(lastPercent, int(std::min(100.0f, float(sampler->position()) * scale)));
            if (percent != lastPercent) {
                lastPercent = percent;
                emit progressed(percent);
            }
        }
        // Writes the last, partly filled chunk, also after a cancel or at the length limit.
        if (ok && inChunk > 0)
            ok = file.write(chunk.constData(), 4 * inChunk) == 4 * inChunk;
    }
    if (ok) {
        const QByteArray finalHeader = header(format, quint32(4 * frames));
        // commit comes last in the chain: the file takes its final name only if the finished
        // header was written.
        ok = file.seek(0) && file.write(finalHeader) == finalHeader.size() && file.commit();
    }
    if (!ok) {
        file.cancelWriting();
        emit completed(false);
        return;
    }
    writtenFrames = qint64(frames);
    result = outcome;
    // Covers an empty performance, a capped one and rounding below 100; a cancelled export keeps
    // its last percentage.
    if (outcome != Cancelled && lastPercent != 100)
        emit progressed(100);
    emit completed(true);
}
