/*
 * Builds sampler tracks, exports them to a file and turns the file's bytes back into numbers. The
 * export's signals and outcome are gathered in one Result, while readAll, samples and left form
 * the way back. The header size and byte order passed to samples must fit the format: the tests
 * use 44 and little-endian for WAV, 54 and big-endian for AIFF.
 */
#pragma once

#include <QFile>
#include <QSignalSpy>
#include <QString>
#include <QVector>
#include <QtEndian>

#include "playback/audioexporter.h"
#include "playback/samplertrack.h"

// Audio exports run on the calling thread, and the files they write read
// back as frames.
namespace ExportFixture {

struct Result
{
    bool completed = false;
    bool successful = false;
    QList<int> progress;
    AudioExporter::Outcome outcome = AudioExporter::Failed;
};

inline SamplerTrack track(int instrument, const QVector<NSampler::NSNote> &events)
{
    SamplerTrack t;
    t.instrument = instrument;
    t.events = events;
    return t;
}

inline Result exportTracks(const QVector<SamplerTrack> &tracks, const QString &path,
                           AudioExporter::Format format, quint32 lengthLimit = AudioExporter::maxLengthMs)
{
    AudioExporter exporter(tracks, path, format, nullptr, 1.0f);
    exporter.setLengthLimit(lengthLimit);
    Result result;
    // Both connections must exist before exportFile runs, since the signals are emitted during it.
    QObject::connect(&exporter, &AudioExporter::progressed,
                     [&result](int percent) { result.progress << percent; });
    QObject::connect(&exporter, &AudioExporter::completed, [&result](bool ok) {
        result.completed = true;
        result.successful = ok;
    });
    exporter.exportFile();
    result.outcome = exporter.outcome();
    return result;
}

// A file that cannot be opened gives the same empty array as an empty one.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The interleaved 16-bit samples after a header of headerSize bytes.
inline QVector<qint16> samples(const QByteArray &file, int headerSize, bool bigEndian)
{
    QVector<qint16> out;
    // An odd last byte is dropped: 47 bytes after a 44-byte header give one sample.
    for (int at = headerSize; at + 1 < file.size(); at += 2)
        out.append(bigEndian ? qFromBigEndian<qint16>(file.constData() + at)
                             : qFromLittleEndian<qint16>(file.constData() + at));
    return out;
}

// The left channel as floats.
inline QVector<float> left(const QVector<qint16> &stereo)
{
    QVector<float> mono;
    // Dividing by 32767 brings the exporter's full scale back to exactly 1.0.
    for (int i = 0; i + 1 < stereo.size(); i += 2)
        mono.append(float(stereo.at(i)) / 32767.0f);
    return mono;
}

} // namespace ExportFixture
