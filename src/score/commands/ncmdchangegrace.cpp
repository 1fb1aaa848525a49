#include "score/commands/ncmdchangegrace.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"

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

// Beams have no items of their own yet, so a slot never has one here and
// the beam is kept only to be handed back.
void NCmdChangeGrace::redo()
{
    apply(newGrace, newBeforeNote, newSlashed);
}

void NCmdChangeGrace::undo()
{
    apply(oldGrace, oldBeforeNote, oldSlashed);
}

} // namespace NObjects
