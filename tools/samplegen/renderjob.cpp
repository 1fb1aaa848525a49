/*
 * Turns a batch of notes into finished WAV files. The notes go into one MIDI file, an external
 * player renders it to raw float stereo, and each note is then cut out by its start time, tuned,
 * faded, scaled and saved. Since the notes share one rendering, a failure before the cutting ends
 * the job with a single error line, while a failure on one note is reported and the rest go on.
 * Tuning is a loop between the pitch meter and the resampler.
 */
#include "renderjob.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "fundamentalmeter.h"
#include "midiwriter.h"
#include "resampler.h"

namespace {

const double rate = 44100.0;
const int fadeFrames = 2646; // 60 ms

// Packs interleaved samples as 16-bit PCM behind a 44-byte header, written byte by byte so that
// the host's byte order does not matter.
QByteArray wavFile(const std::vector<float> &values, int channels)
{
    QByteArray data(int(values.size() * 2), '\0');
    for (size_t i = 0; i < values.size(); ++i) {
        // Clamping comes first, so the rounded value fits a qint16: 0.5 gives 16384, and 1.7 gives
        // 32767.
        const long value = std::lround(std::clamp(double(values[i]), -1.0, 1.0) * 32767.0);
        qToLittleEndian(qint16(value), data.data() + 2 * i);
    }
    QByteArray header;
    auto word = [&header](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header.append(char((value >> (8 * i)) & 0xff));
    };
    header += QByteArrayLiteral("RIFF");
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // chunk header, then the samples.
    word(quint32(36 + data.size()), 4);
    header += QByteArrayLiteral("WAVEfmt ");
    word(16, 4);
    word(1, 2);
    word(quint32(channels), 2);
    word(44100, 4);
    word(quint32(44100 * 2 * channels), 4);
    word(quint32(2 * channels), 2);
    word(16, 2);
    header += QByteArrayLiteral("data");
    word(quint32(data.size()), 4);
    return header + data;
}

// The pitch of a mono note over its steady part (after the attack).
double measure(const std::vector<float> &mono, double frequency, bool sustained)
{
    const long from = long(0.12 * rate);
    // A sustained note is measured up to 4 s, a decaying one only to 1.2 s, and neither past its
    // end.
    const long to = std::min<long>(long(mono.size()), long((sustained ? 4.0 : 1.2) * rate));
    return FundamentalMeter::measure(mono.data(), from, to, 1, rate, frequency);
}

// Averages left and right, so the mix cannot exceed the louder channel; a count other than 1 is
// read as stereo.
std::vector<float> mixDown(const std::vector<float> &frames, int channels)
{
    if (channels == 1)
        return frames;
    std::vector<float> mono(frames.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (frames[2 * i] + frames[2 * i + 1]);
    return mono;
}

} // namespace

QStringList RenderJob::run(const Settings &settings, int index) const
{
    QStringList report;
    // The index keeps the temporary files of jobs sharing a work folder apart.
    const QString stem = settings.workFolder + QStringLiteral("/job%1").arg(index);
    {
        // The inner block closes the file, and so flushes it, before the player reads it.
        QFile midi(stem + QStringLiteral(".mid"));
        if (!midi.open(QIODevice::WriteOnly) || midi.write(MidiWriter::file(notes)) < 0)
            return {QStringLiteral("error: cannot write ") + midi.fileName()};
    }
    QProcess player;
    // Reverb and chorus are off, so the notes stay dry; the rate and the float format must match
    // what the code below reads.
    player.start(settings.fluidsynth,
                 {QStringLiteral("-ni"), QStringLiteral("-q"),
                  QStringLiteral("-R"),  QStringLiteral("0"),
                  QStringLiteral("-C"),  QStringLiteral("0"),
                  QStringLiteral("-g"),  QStringLiteral("0.5"),
                  QStringLiteral("-r"),  QStringLiteral("44100"),
                  QStringLiteral("-o"),  QStringLiteral("synth.dynamic-sample-loading=1"),
                  QStringLiteral("-T"),  QStringLiteral("raw"),
                  QStringLiteral("-O"),  QStringLiteral("float"),
                  QStringLiteral("-F"),  stem + QStringLiteral(".raw"),
                  settings.soundFont,    stem + QStringLiteral(".mid")});
    // Waits up to ten minutes; a player that could not start also fails here.
    if (!player.waitForFinished(600000) || player.exitStatus() != QProcess::NormalExit ||
        player.exitCode() != 0)
        return {QStringLiteral("error: %1 failed: %2")
                    .arg(settings.fluidsynth, QString::fromLocal8Bit(player.readAllStandardError()))};
    QFile raw(stem + QStringLiteral(".raw"));
    if (!raw.open(QIODevice::ReadOnly))
        return {QStringLiteral("error: no output from ") + settings.fluidsynth};
    const QByteArray bytes = raw.readAll();
    raw.close();
    raw.remove();
    QFile::remove(stem + QStringLiteral(".mid"));
    // Four bytes a float and two floats a frame, left then right.
    std::vector<float> stereo(size_t(bytes.size()) / 4);
    memcpy(stereo.data(), bytes.constData(), stereo.size() * 4);
    const long totalFrames = long(stereo.size() / 2);

    const QVector<int> times = MidiWriter::startTimes(notes);
    for (int i = 0; i < notes.size(); ++i) {
        const PlannedNote &note = notes.at(i);
        // The onset: the first sound after the key goes down (the player
        // places events on its blocks, not on the millisecond).
        const long due = long(std::lround(times.at(i) * rate / 1000.0));
        // The search runs from 10 ms before the due frame to 200 ms after it, and goes on only
        // while both channels are silent.
        long onset = std::max(0L, due - 441);
        while (onset < std::min(totalFrames, due + 8820) && std::fabs(stereo[size_t(2 * onset)]) < 1e-5f &&
               std::fabs(stereo[size_t(2 * onset + 1)]) < 1e-5f)
            ++onset;
        // Steps back 8 frames to keep the quiet beginning below the threshold.
        onset = std::max(0L, onset - 8);
        const long length = long((note.holdMs + note.tailMs) * rate / 1000.0);
        if (onset + length > totalFrames) {
            report.append(QStringLiteral("error: %1: the player stopped early").arg(note.path));
            continue;
        }
        const int channels = note.stereo ? 2 : 1;
        std::vector<float> frames(stereo.begin() + 2 * onset, stereo.begin() + 2 * (onset + length));
        if (channels == 1)
            frames = mixDown(frames, 2);
        QString line = note.path;
        if (note.frequency > 0.0) {
            const bool sustained = note.holdMs > 5000;
            // Each pass resamples this untouched copy by the accumulated ratio, so interpolation
            // losses do not add up.
            const std::vector<float> original = frames;
            const double before = measure(mixDown(frames, channels), note.frequency, sustained);
            double ratio = 1.0;
            double measured = before;
            for (int pass = 0; pass < 4 && measured > 0.0 &&
                               std::fabs(FundamentalMeter::cents(measured, note.frequency)) > 0.05;
                 ++pass) {
                // Measured 438 Hz for a wanted 440 gives 1.00457: reading that much faster raises
                // the pitch. A second pass multiplies in what error remains.
                ratio *= note.frequency / measured;
                frames = Resampler::resample(original, channels, ratio);
                measured = measure(mixDown(frames, channels), note.frequency, sustained);
            }
            // A measurement of zero or less means no pitch, and the huge value makes the check
            // below fail.
            const double after = measured > 0.0 ? FundamentalMeter::cents(measured, note.frequency) : 1e9;
            line += QStringLiteral("\t%1\t%2")
                        .arg(FundamentalMeter::cents(before, note.frequency), 0, 'f', 3)
                        .arg(after, 0, 'f', 3);
            // Written as a negation so that NaN fails too. The file is still saved; only its
            // report line turns into an error.
            if (!(std::fabs(after) <= 1.0))
                line = QStringLiteral("error: ") + line + QStringLiteral(" is out of tune");
        }
        // A short fade, so that the cut end does not click.
        const long frameCount = long(frames.size()) / channels;
        for (long f = std::max(0L, frameCount - fadeFrames); f < frameCount; ++f)
            for (int c = 0; c < channels; ++c)
                frames[size_t(f * channels + c)] *= float(frameCount - f) / float(fadeFrames);
        // The peak is taken after resampling and fading, since both can change it. A silent note
        // is left alone, which avoids dividing by zero.
        float peak = 0.0f;
        for (float value : frames)
            peak = std::max(peak, std::fabs(value));
        if (peak > 0.0f)
            for (float &value : frames)
                value *= note.peak / peak;
        // The target is replaced only on commit, so a failed write leaves an earlier file intact.
        // The folder must already exist.
        QSaveFile out(settings.outputFolder + QLatin1Char('/') + note.path);
        if (!out.open(QIODevice::WriteOnly) || out.write(wavFile(frames, channels)) < 0 || !out.commit())
            line = QStringLiteral("error: cannot write ") + out.fileName();
        report.append(line);
    }
    return report;
}
