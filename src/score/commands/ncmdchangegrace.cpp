#include "score/commands/ncmdchangegrace.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"

namespace NObjects {

NCmdChangeGrace::NCmdChangeGrace(NPaper *paper, NBarSlot *slot, bool grace, bool beforeNote, bool slashed)
    : paper(paper), slot(slot), newGrace(grace), newBeforeNote(beforeNote), newSlashed(slashed),
      oldGrace(slot->grace), oldBeforeNote(slot->graceBeforeNote), oldSlashed(slot->graceSlash),
      beam(slot->beam)
{
    setText(grace ? QCoreApplication::translate("NBarSlot", "Convert to Grace Note")
                  : QCoreApplication::translate("NBarSlot", "Convert to Regular Note"));
}

NCmdChangeGrace::~NCmdChangeGrace() = default;

void NCmdChangeGrace::apply(bool grace, bool beforeNote, bool slashed)
{
    slot->setGrace(grace);
    slot->setGraceBeforeNote(beforeNote);
    slot->setGraceSlash(slashed);
}

// Grace and regular chords never share a beam, so a chord that changes
// between them leaves its beam. A change that keeps the kind (clearing
// ornaments of a regular chord, another grace style) keeps the beam.
bool NCmdChangeGrace::leavesBeam() const
{
    return beam && newGrace != oldGrace;
}

void NCmdChangeGrace::redo()
{
    apply(newGrace, newBeforeNote, newSlashed);
    if (leavesBeam())
        beam->remove(slot, true);
}

void NCmdChangeGrace::undo()
{
    apply(oldGrace, oldBeforeNote, oldSlashed);
    if (leavesBeam())
        beam->add(slot);
}

} // namespace NObjects
