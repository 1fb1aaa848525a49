#pragma once

#include <QMap>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "playback/sampletable.h"
#include "playback/sorvanelsampler.h"

// A passage for each instrument, played on its own recordings (from the
// folder the build makes, KUVO_SAMPLE_FOLDER): the clicks tests render it
// offline, through the stream's callback and into a real sound server.
namespace InstrumentPassage {

using NSampler::NSNote;
using NSampler::SorvanelSampler;

inline QString folder()
{
    return QStringLiteral(KUVO_SAMPLE_FOLDER);
}

// The instrument's own recordings, from the folder the build makes; one of
// each frequency, so that every synthesizer chooses the same one.
inline QVector<SampleRecord> recordings(int instrument)
{
    static QMap<int, QVector<SampleRecord>> loaded;
    if (!loaded.contains(instrument)) {
        QVector<SampleRecord> kept;
        for (const SampleRecord &record : SampleTable::load(instrument, folder())) {
            const bool known = std::any_of(kept.cbegin(), kept.cend(), [&record](const SampleRecord &k) {
                return k.frequency == record.frequency;
            });
            if (!known)
                kept.append(record);
        }
        loaded.insert(instrument, kept);
    }
    return loaded.value(instrument);
}

inline NSNote event(double startMs, double lengthMs, float frequency, float loudness = 0.65f)
{
    NSNote note;
    note.start = quint32(std::lround(startMs));
    note.end = quint32(std::lround(startMs + lengthMs));
    note.frequency = frequency;
    note.loudness = loudness;
    return note;
}

// A bar of a melody at a quarter = 66 across the instrument's range:
// eighths and sixteenths in legato, a three-note chord whose notes end
// apart, slurred notes that meet the next, a grace note with its short
// release, and a tremolo of 32nds; on the drums every stroke.
inline QVector<NSNote> passage(int instrument)
{
    const double quarter = 60000.0 / 66.0;
    QVector<NSNote> events;
    if (!SorvanelSampler::isPitchedInstrument(instrument)) {
        for (int i = 0; i < 20; ++i) {
            NSNote stroke = event(i * quarter / 4, quarter / 4 * 0.9, 1.0f, 0.5f + 0.05f * (i % 5));
            stroke.percussion = true;
            stroke.stroke = i % 3;
            events.append(stroke);
        }
        return events;
    }
    // From the lowest recording to the highest, in 53-comma steps.
    float low = 110.0f;
    float high = 880.0f;
    if (instrument != NSampler::SineWave && instrument != NSampler::Sawtooth) {
        low = recordings(instrument).first().frequency;
        high = recordings(instrument).last().frequency;
    }
    const int steps = std::max(1, int(53.0 * std::log2(high / low)));
    auto pitch = [&](int k) { return low * std::pow(2.0f, float((k * 7) % steps) / 53.0f); };
    double t = 0.0;
    int k = 0;
    for (int i = 0; i < 4; ++i, t += quarter / 2)
        events.append(event(t, quarter / 2 * 0.9, pitch(k++)));
    for (int i = 0; i < 4; ++i, t += quarter / 4)
        events.append(event(t, quarter / 4 * (i % 2 ? 1.0 : 0.9), pitch(k++)));
    events.append(event(t, quarter * 0.9, pitch(k++)));
    events.append(event(t, quarter * 0.5, pitch(k++)));
    events.append(event(t, quarter * 0.7, pitch(k++), 0.4f));
    t += quarter;
    NSNote grace = event(t, quarter / 16 * 0.9, pitch(k++), 0.52f);
    grace.releaseFrames = 6000;
    events.append(grace);
    events.append(event(t + quarter / 16, quarter * 15 / 16 * 0.9, pitch(k++)));
    t += quarter;
    for (int i = 0; i < 8; ++i, t += quarter / 8)
        events.append(event(t, quarter / 8, pitch(k + i % 2)));
    return events;
}

} // namespace InstrumentPassage
