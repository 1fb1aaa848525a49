// Automatic beaming: a chord shorter than a quarter that does not begin a
// beat (or a group of the time signature) is beamed to the chords before it
// in that beat.
#include <QCoreApplication>
#include <cmath>

#include "score/commands/ncmdcreatebeam.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/npaper.h"
#include "score/ntimesig.h"

namespace NObjects {

namespace {

// Whether a chord at pos (whole notes from the bar start) lies inside a beat,
// or inside a group when the time signature lists group lengths.
bool autobeamInsideBeat(const NBar *bar, float pos)
{
    const QList<float> groups = bar->timeSig ? bar->timeSig->signatureList() : QList<float>();
    if (groups.isEmpty()) {
        const float beats = float(bar->beatValue) * pos;
        return beats - std::trunc(beats) > 0.001f;
    }
    float acc = 0;
    for (float g : groups) {
        if (pos - (acc + g) > 0.001f || std::fabs(acc + g - pos) < 0.001f)
            acc += g;
        else
            break;
    }
    return pos - acc > 0.001f;
}

} // namespace

void NBarSlot::autobeam()
{
    if (slotValue < 8 || grace || !paper)
        return;
    NBar *owner = bar();
    if (!owner || voice < 0 || voice >= owner->voices.size())
        return;
    const QList<NBarSlot *> &list = owner->voices.at(voice);
    const int index = voiceIndex();
    float pos = 0;
    for (int i = 0; i < index; ++i)
        if (!list.at(i)->grace)
            pos += list.at(i)->length();
    autobeamAt(list, index, pos);
}

void NBarSlot::autobeamAt(const QList<NBarSlot *> &list, int index, float pos)
{
    if (slotValue < 8 || grace || !paper || index <= 0)
        return;
    NBar *owner = bar();
    if (!owner || pos <= 0 || !autobeamInsideBeat(owner, pos))
        return;

    // Grace chords are passed over; anything of a quarter or longer on the
    // way back ends the beat's beamable run.
    NBarSlot *partner = nullptr;
    for (int i = index - 1; i >= 0 && !partner; --i) {
        NBarSlot *slot = list.at(i);
        if (slot->slotValue < 8)
            return;
        if (!slot->grace)
            partner = slot;
    }
    if (!partner)
        partner = list.first();
    if (partner->beam && !partner->beam->slotList.isEmpty())
        partner = partner->beam->slotList.first();
    // Rests are never beamed, so beside one the run may hold a single chord:
    // a beam of one joins nothing, and MusicXML cannot write it, so that an
    // exported score would open with its bars spaced otherwise.
    const int from = list.indexOf(partner);
    int beamed = 0;
    for (int i = from; i >= 0 && i <= index; ++i)
        beamed += NCmdCreateBeam::takes(list.at(i), true, false) ? 1 : 0;
    if (beamed < 2)
        return;

    paper->undoStack.beginMacro(QCoreApplication::translate("NBarSlot", "Auto-beam"));
    paper->undoStack.push(new NCmdCreateBeam(paper, owner, partner, this, true, false));
    paper->undoStack.endMacro();
}

} // namespace NObjects
