// The loaded samples of the synthesizer and the choice of the sample an
// event plays.
#include <QMutexLocker>
#include <cmath>

#include "playback/sampletable.h"
#include "playback/sorvanelsampler.h"
#include "playback/wavetables.h"

namespace NSampler {

namespace {

// Picks among the records nearest by the distance, at random among ties.
template <typename Distance>
SampleRecord *nearest(const QVector<SampleRecord *> &records, std::minstd_rand &random, Distance distance)
{
    if (records.isEmpty())
        return nullptr;
    // For 442 Hz among records at 440, 440 and 466, the least distance is 2 and either of the
    // first two may be chosen. A number is drawn even for a single candidate, so ties do not alter
    // how many draws a seed yields.
    auto best = distance(records.first());
    for (SampleRecord *record : records)
        best = qMin(best, distance(record));
    QVector<SampleRecord *> ties;
    for (SampleRecord *record : records)
        if (distance(record) == best)
            ties.append(record);
    return ties.at(int(random() % unsigned(ties.size())));
}

} // namespace

QVector<SampleRecord> SorvanelSampler::builtInSamples(int instrument)
{
    return SampleTable::load(instrument, SampleTable::locateRoot());
}

// Replaces the built-in samples for instruments loaded from now on; those already loaded keep
// their records.
void SorvanelSampler::setSampleLoader(SampleLoader loader)
{
    sampleLoader = std::move(loader);
}

void SorvanelSampler::setRandomSeed(quint32 seed)
{
    // The render loop holds the same mutex, so the seed changes between buffers.
    QMutexLocker lock(&mutex);
    random.seed(seed);
}

// The records are read without the lock, so rendering need not wait for files; that is why the
// list is checked again before it is stored.
void SorvanelSampler::loadInstrument(int instrument)
{
    if (instrument < 0 || instrument >= InstrumentCount)
        return;
    {
        QMutexLocker lock(&mutex);
        if (!instrumentSamples.value(instrument).isEmpty())
            return;
    }
    QVector<SampleRecord *> records;
    for (const SampleRecord &record : sampleLoader ? sampleLoader(instrument) : builtInSamples(instrument)) {
        records.append(new SampleRecord(record));
        // Two silent values keep the record usable, since prepareVoice rejects one without data.
        if (records.last()->data.isEmpty())
            records.last()->data = {0.0f, 0.0f};
    }
    QMutexLocker lock(&mutex);
    // Another thread may have loaded it meanwhile; the first list stays,
    // since events may already point into it.
    if (records.isEmpty() || !instrumentSamples.value(instrument).isEmpty()) {
        // These copies never reached the map, so nothing else points to them.
        qDeleteAll(records);
        return;
    }
    instrumentSamples.insert(instrument, records);
}

// Nearness is measured in hertz, not in semitones. Null when the instrument has no records.
SampleRecord *SorvanelSampler::findSample(int instrument, float frequency)
{
    return nearest(instrumentSamples.value(instrument), random, [frequency](const SampleRecord *record) {
        return std::fabs(record->frequency - frequency);
    });
}

SampleRecord *SorvanelSampler::findStrokeSample(int instrument, int stroke)
{
    return nearest(instrumentSamples.value(instrument), random,
                   [stroke](const SampleRecord *record) { return std::abs(record->level - stroke); });
}

void SorvanelSampler::prepareVoice(NSNote *event, int instrument)
{
    if (instrument == SineWave || instrument == Sawtooth) {
        event->sample = nullptr;
        // The part of a period covered per frame at 44100 Hz: 441 Hz gives 0.01. A record is still
        // looked up below, because startEvent drops events without one and the mix takes attack
        // and release from it.
        event->phaseStep = event->frequency * (1.0f / 44100.0f);
        if (instrument == Sawtooth)
            event->band = WaveTables::bandFor(event->frequency);
    }
    if (event->percussion) {
        event->sample = findStrokeSample(instrument, event->stroke);
        // Strokes are chosen by level and sound at their recorded pitch.
        event->pitchRatio = 1.0f;
        return;
    }
    event->sample = findSample(instrument, event->frequency);
    // A 220 Hz record playing 440 Hz gets ratio 2 and is read twice as fast. Without a usable
    // record the sample is null, and startEvent skips the event.
    if (event->sample && event->sample->frequency > 0.0f && !event->sample->data.isEmpty())
        event->pitchRatio = event->frequency / event->sample->frequency;
    else
        event->sample = nullptr;
}

} // namespace NSampler
