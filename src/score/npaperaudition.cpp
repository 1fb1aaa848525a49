// Note audition: the note a user enters or middle-clicks sounds at once, at
// the pitch the staff's tuning, clef, instrument and the accidental in force
// give.
#include <QMetaMethod>
#include <cmath>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"
#include "score/nsnote.h"
#include "score/pitch.h"
#include "score/samplertypes.h"

namespace NObjects {

namespace {

// Durations at 60 quarters a minute; grace chords count shortened.
constexpr float auditionBpm = 60.0f;

} // namespace

void NPaper::barLevelRange(const QUuid &tuningId, NBar *bar, QMap<int, QUuid> &map)
{
    QList<LevelAccidental> list;
    keySignatureLevels(tuningId, bar, list);
    for (const LevelAccidental &entry : qAsConst(list))
        map.insert(entry.level, entry.accidental);
}

float NPaper::soundingFrequency(NBar *bar, int level, int instrument, const QUuid &accidental) const
{
    float frequency = noteFrequency(bar, level, instrument);
    const int index = accidental.isNull() ? -1 : accidentalIndex(accidental);
    if (index >= 0)
        frequency *= float(Pitch::ratioOfCents(double(accidentals.at(index).value)));
    return frequency;
}

void NPaper::auditionNote(NBarSlot *slot, int level, bool override)
{
    NBar *bar = slot ? slot->bar() : nullptr;
    const StaffRecord *staff = bar ? findStaff(bar->staffId) : nullptr;
    if (!staff)
        return;
    const int instrument = staff->timbre;
    auto *note = new NSampler::NSNote;
    note->start = 0;
    note->end = 1000;
    if (!NSampler::isPitchedInstrument(instrument)) {
        note->percussion = true;
        note->stroke = level;
    } else {
        note->percussion = false;
        const NNote *head = slot->notes.value(level);
        QUuid accidental = head ? head->accidental : QUuid();
        if (accidental.isNull()) {
            const int tuning = findTuningIndex(bar->tuningId);
            if (tuning < 0) {
                delete note;
                return;
            }
            // The key signature on the staff's own levels: its entries count
            // the tuning's levels, which only a treble staff shares.
            QMap<int, QUuid> inForce;
            barLevelRange(bar->tuningId, bar, inForce);
            // Accidentals written earlier in the bar hold for the rest of it;
            // a later voice overrides an earlier one, whatever their times.
            float start = 0;
            const QList<NBarSlot *> own = slot->voice >= 0 && slot->voice < bar->voices.size()
                                              ? bar->voices.at(slot->voice)
                                              : QList<NBarSlot *>();
            for (NBarSlot *before : own) {
                if (before == slot)
                    break;
                start += before->durationMs(auditionBpm);
            }
            for (const QList<NBarSlot *> &voice : qAsConst(bar->voices)) {
                float time = 0;
                for (NBarSlot *other : voice) {
                    if (time >= start)
                        break;
                    for (auto it = other->notes.cbegin(); it != other->notes.cend(); ++it)
                        if (it.value() && !it.value()->accidental.isNull())
                            inForce.insert(it.key(), it.value()->accidental);
                    time += other->durationMs(auditionBpm);
                }
            }
            accidental = inForce.value(level);
        }
        note->frequency = soundingFrequency(bar, level, instrument, accidental);
    }
    // The receiver takes the note over; without one nobody would free it.
    if (!isSignalConnected(QMetaMethod::fromSignal(&NPaper::notePlayed))) {
        delete note;
        return;
    }
    emit notePlayed(note, NSampler::InstrumentType(instrument), override);
}

} // namespace NObjects
