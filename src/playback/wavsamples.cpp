/*
 * Turns a 16-bit PCM WAV file into float samples. loadWavSamples reads the file and hands its
 * bytes to readWavSamples, which walks the chunks until it has both the format and the data, then
 * scales the values. The parser answers unusable input with an empty list, which the loader
 * replaces with silence.
 */
#include "playback/wavsamples.h"

#include <QFile>
#include <QtEndian>

#include "playback/samplerecord.h"

namespace NSampler {

namespace {

// Larger files are no recording of one note.
const qint64 largestFile = qint64(256) * 1024 * 1024;

quint32 word32(const char *bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

quint16 word16(const char *bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

} // namespace

QVector<float> readWavSamples(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {};
    const qint64 size = bytes.size();
    bool pcm16 = false;
    bool formatSeen = false;
    qint64 dataStart = -1;
    qint64 dataSize = 0;
    for (qint64 at = 12; at + 8 <= size;) {
        const QByteArray id = bytes.mid(int(at), 4);
        const qint64 length = word32(bytes.constData() + at + 4);
        const qint64 body = at + 8;
        if (id == "fmt " && !formatSeen) {
            if (length < 16 || body + 16 > size)
                return {};
            formatSeen = true;
            // Format tag 1 is PCM, and the word at offset 14 holds the bits per sample.
            pcm16 = word16(bytes.constData() + body) == 1 && word16(bytes.constData() + body + 14) == 16;
        } else if (id == "data" && dataStart < 0) {
            // The data must lie wholly within the bytes, so the conversion loop cannot read past
            // them.
            if (body + length > size)
                return {};
            dataStart = body;
            dataSize = length;
        }
        if (formatSeen && dataStart >= 0)
            break;
        // Chunks are padded to an even length: one of 5 bytes takes up 6.
        at = body + length + (length & 1);
    }
    if (!pcm16 || dataStart < 0)
        return {};
    // Two bytes make one value, and an odd last byte is dropped. Channels stay interleaved as they
    // are in the file.
    const int count = int(dataSize / 2);
    if (count == 0)
        return {};
    // Straight into the result: an instrument's files are read on its first
    // note, up to a hundred at once.
    QVector<float> values(count);
    float *out = values.data();
    const char *in = bytes.constData() + dataStart;
    for (int i = 0; i < count; ++i)
        out[i] = float(qFromLittleEndian<qint16>(in + 2 * i)) * SampleRecord::pcm16Scale;
    return values;
}

QVector<float> loadWavSamples(const QString &path)
{
    QFile file(path);
    QVector<float> samples;
    if (file.open(QIODevice::ReadOnly) && file.size() <= largestFile)
        samples = readWavSamples(file.readAll());
    // A file that is missing, too large or unreadable as WAV yields two zeros, so callers always
    // get a non-empty list.
    if (samples.isEmpty())
        samples = {0.0f, 0.0f};
    return samples;
}

} // namespace NSampler
