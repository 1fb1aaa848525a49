#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace NSampler {

// The samples of a 16-bit PCM WAV file as floats (value / 32767), its
// channels interleaved as stored. A file that is missing, not 16-bit PCM, or
// whose data chunk is missing or cut short gives silence, two zero values,
// so the result is never empty. Chunks after the data are not samples.
QVector<float> loadWavSamples(const QString &path);

// The same from the file's bytes; empty when they are refused or hold no
// sample.
QVector<float> readWavSamples(const QByteArray &bytes);

} // namespace NSampler
