/*
 * Gathers the chords between two slots of one voice into a beam made at construction. The
 * constructor picks the chords and records the beam and stem each one had. Redo and undo only walk
 * that record, so when it is empty both do nothing.
 */
#include "score/commands/ncmdcreatebeam.h"

#include <QCoreApplication>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"

namespace NObjects {

NCmdCreateBeam::NCmdCreateBeam(NPaper *paper, NBar *bar, NBarSlot *first, NBarSlot *second, bool regularOnly,
                               bool graceOnly)
    : paper(paper), bar(bar), beam(new NBeam(paper, bar)), voice(first->voice)
{
    setText(QCoreApplication::translate("NBeam", "Beam Notes"));
    beam->voice = voice;
    if (voice < 0 || voice >= bar->voices.size())
        return;
    const QList<NBarSlot *> &list = bar->voices.at(voice);
    // A chord's own idea of its place holds when it is in this voice.
    auto place = [&list](NBarSlot *slot) {
        const int seen = slot->voiceIndex();
        return seen >= 0 && seen < list.size() && list.at(seen) == slot ? seen : list.indexOf(slot);
    };
    const int firstAt = place(first);
    const int secondAt = place(second);
    if (firstAt < 0 || secondAt < 0)
        return; // a slot outside this voice of the bar: nothing to beam
    // The two slots may come in either order: places 5 and 2 give the run 2 to 5, both included.
    for (int i = qMin(firstAt, secondAt); i <= qMax(firstAt, secondAt); ++i) {
        NBarSlot *slot = list.at(i);
        if (!takes(slot, regularOnly, graceOnly))
            continue;
        previousBeams.insert(slot, slot->beam);
        previousStems.insert(slot, slot->stemType);
    }
}

NCmdCreateBeam::~NCmdCreateBeam() = default;

// Rests are never beamed; the flags keep regular and grace chords apart.
bool NCmdCreateBeam::takes(const NBarSlot *slot, bool regularOnly, bool graceOnly)
{
    if (slot->noteCount <= 0)
        return false;
    // With both flags set no chord passes; with neither, regular and grace chords both do.
    if (regularOnly)
        return !slot->grace && !graceOnly;
    return !graceOnly || slot->grace;
}

void NCmdCreateBeam::redo()
{
    // QMap sorts by key, here a pointer, so the chords are added in address order, not in their
    // order in the voice.
    for (auto it = previousBeams.cbegin(); it != previousBeams.cend(); ++it)
        beam->add(it.key());
}

void NCmdCreateBeam::undo()
{
    for (auto it = previousBeams.cbegin(); it != previousBeams.cend(); ++it) {
        NBarSlot *slot = it.key();
        if (it.value())
            it.value()->add(slot);
        else
            slot->setUnbeamed();
        // Comes last, since leaving a beam resets the stem.
        slot->setStemType(previousStems.value(slot));
    }
}

} // namespace NObjects
