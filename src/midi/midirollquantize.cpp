/*
 * Snaps note starts and ends to a tick grid and schedules the metronome. In place,
 * quantizeSelection pushes undoable changes to the notes; for a copy it leaves them alone and
 * fills quantizedNotes. Metronome clicks go to sampler track 0 a bar at a time: tickMetronome
 * queues one bar, and receivePositionChange queues the next as the position nears it, with
 * nextMetronomeBar marking how far that has got.
 */
#include "midi/midiroll.h"

#include <cmath>

#include "kit/messagereporter.h"
#include "midi/midicmdmodifynote.h"
#include "midi/midinote.h"
#include "playback/metronomeclick.h"
#include "playback/sorvanelsampler.h"
#include "score/sharedconstants.h"
#include "services/globalservices.h"

namespace MidiObjects {

namespace {

// t on the grid of `whole` ticks to a whole note divided by q; halves away from zero.
qint64 roundToGrid(qint64 t, int q, float whole)
{
    const float a = float(t) * float(q);
    const float b = a * (1.0f / whole);
    const double r = std::round(double(b));
    return qint64(r * double(whole / float(q)));
}

// The nearer of the plain and (when considered) the triplet rounding; the
// plain grid wins a tie.
qint64 nearestOnGrids(qint64 t, int q, bool triplets)
{
    // The triplet grid's step is four thirds of the plain one. With q = 16, a t of 17000 is 5000
    // from the plain 12000 but 1000 from the triplet 16000, so the triplet wins; 14000 is 2000
    // from both and goes to 12000.
    const qint64 plain = roundToGrid(t, q, 192000.0f);
    if (!triplets)
        return plain;
    const qint64 triplet = roundToGrid(t, q, 256000.0f);
    return std::fabs(float(triplet - t)) < std::fabs(float(plain - t)) ? triplet : plain;
}

} // namespace

void MidiRoll::quantizeNote(qint64 start, qint64 length, qint64 &newStart, qint64 &newLength, int value,
                            bool triplets) const
{
    if (value <= 0) {
        newStart = start;
        newLength = length;
        return;
    }
    // A value divisible by 3 already has a triplet grid: 12 gives steps of 16000.
    const bool useTriplets = triplets && allowTriplets && value % 3 != 0;
    // Start and end are rounded separately, so notes that touched still touch. A short note can
    // shrink to nothing: at a value of 16, one from 1000 to 4000 has both ends rounded to 0.
    const qint64 s = nearestOnGrids(start, value, useTriplets);
    const qint64 e = nearestOnGrids(start + length, value, useTriplets);
    newStart = s;
    newLength = e - s;
}

void MidiRoll::quantizeSelection(bool forCopy)
{
    int q = quantizeValue;
    if (q <= 0) {
        if (!forCopy) {
            MessageReporter::Message box;
            box.icon = QMessageBox::Warning;
            box.title = SharedConstants::productName;
            box.text = tr("No quantization value has been selected.");
            box.informativeText = tr("You must choose a quantization value by opening the Edit menu and "
                                     "pointing to Quantization Value.");
            MessageReporter::current()->ask(nullptr, box);
            return;
        }
        // A copy needs some grid to be written as notation, so it falls back to sixteenths instead
        // of asking.
        q = 16;
    }
    // With nothing selected, all notes are taken.
    const QList<MidiNote *> chosen = selectedNotes.isEmpty() ? notes.values() : selectedNotes;
    if (!forCopy)
        undoStack.beginMacro(tr("Quantize"));
    for (MidiNote *note : chosen) {
        qint64 start = 0, length = 0;
        // Triplet grids are considered for a copy alone; quantizing in place keeps to the plain
        // grid.
        quantizeNote(note->start, note->length, start, length, q, forCopy);
        if (forCopy) {
            MidiNoteSumm record;
            record.start = start;
            record.length = length;
            record.key = note->key;
            quantizedNotes.insert(start, record);
            continue;
        }
        // A note that would vanish keeps one grid step; none starts before 0.
        if (start < 0)
            start = 0;
        if (length <= 0)
            length = qMax<qint64>(1, qint64(192000.0f / float(q)));
        undoStack.push(new MidiCmdModifyNote(this, note, start, length, note->key, note->start, note->length,
                                             note->key));
    }
    if (!forCopy)
        undoStack.endMacro();
}

void MidiRoll::setMetronome(bool on)
{
    metronomeOn = on;
    // Clicks are queued whether the metronome is on or off, so the volume of track 0 is what
    // silences them.
    if (NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler)
        sampler->setTrackVolume(0, on ? 1.0f : 0.0f);
}

void MidiRoll::setMetronomeInstrument(int preferenceIndex)
{
    switch (preferenceIndex) {
    case 1:
        metronomeInstrument = NSampler::Bendir;
        break;
    case 2:
        metronomeInstrument = NSampler::Darbuka;
        break;
    case 3:
        metronomeInstrument = NSampler::Kudum;
        break;
    case 4:
        metronomeInstrument = NSampler::Tef;
        break;
    default:
        metronomeInstrument = NSampler::Sawtooth;
        break;
    }
}

// Queues the clicks of the bar that starts at `ticks`, the first one flagged. At tempo 120 with a
// denominator of 4, tick 48000 comes out at about 500 ms, so tempo counts beats of the
// denominator's value.
void MidiRoll::tickMetronome(int ticks)
{
    NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler;
    if (!sampler)
        return;
    const float k = 0.000312499964f;
    for (int i = 0; i < numerator; ++i) {
        const qint64 t = qint64(float(i) * 192000.0f / float(denominator) + float(ticks));
        const float startMs = ((float(denominator) * k) * float(t)) / tempo * 1000.0f;
        sampler->addEvent(0, NSampler::MetronomeClick::make(quint32(startMs), quint32(startMs + 50.0f),
                                                            i == 0, metronomeInstrument));
    }
    sampler->play();
}

void MidiRoll::receivePositionChange(int position)
{
    const float c = 1.66666687e-05f;
    // Converts the other way from tickMetronome: position 500 at tempo 120 with a denominator of 4
    // is about tick 48000.
    const qint64 p = qint64((float(position) * (192000.0f / float(denominator))) * (tempo * c));
    const qint64 barLen = barLength();
    if (barLen <= 0)
        return;
    // Bars whose time passed without a report are skipped, so the clicks
    // pick up again with the next bar instead of stopping for good.
    while (nextMetronomeBar - p <= 0)
        nextMetronomeBar += barLen;
    const qint64 d = nextMetronomeBar - p;
    // The next bar is queued once half a bar or less is left before it. Moving nextMetronomeBar on
    // straight away keeps later reports from queuing the same bar again.
    if (d <= barLen / 2) {
        tickMetronome(int(nextMetronomeBar));
        nextMetronomeBar += barLen;
    }
}

} // namespace MidiObjects
