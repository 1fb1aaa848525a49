/*
 * Removes from a beam the chords it held at construction and adds them back in the same order on
 * undo.
 */
#include "score/commands/ncmderasebeam.h"

#include <QCoreApplication>

#include "score/items/nbeam.h"

namespace NObjects {

NCmdEraseBeam::NCmdEraseBeam(NPaper *paper, NBeam *beam) : paper(paper), beam(beam), slotList(beam->slotList)
{
    setText(QCoreApplication::translate("NBeam", "Erase Beam"));
}

NCmdEraseBeam::~NCmdEraseBeam() = default;

void NCmdEraseBeam::redo()
{
    // Walks the command's own list, since removing a chord may change the beam's.
    for (NBarSlot *slot : qAsConst(slotList))
        beam->remove(slot, true);
}

void NCmdEraseBeam::undo()
{
    for (NBarSlot *slot : qAsConst(slotList))
        beam->add(slot);
}

} // namespace NObjects
