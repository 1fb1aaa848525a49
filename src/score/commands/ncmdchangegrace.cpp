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

void NCmdChangeGrace::redo()
{
    apply(newGrace, newBeforeNote, newSlashed);
    if (beam)
        beam->remove(slot, true);
}

void NCmdChangeGrace::undo()
{
    apply(oldGrace, oldBeforeNote, oldSlashed);
    if (beam)
        beam->add(slot);
}

} // namespace NObjects
