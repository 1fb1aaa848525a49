#include "score/commands/ncmdchangetie.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"
#include "score/items/nnote.h"

namespace NObjects {

NCmdChangeTie::NCmdChangeTie(NPaper *paper, NBarSlot *slot, int level, bool tied)
    : paper(paper), slot(slot), level(level), newTied(tied)
{
    setText(tied ? QCoreApplication::translate("NBarSlot", "Tie Notes")
                 : QCoreApplication::translate("NBarSlot", "Break Note Tie"));
    if (NNote *note = slot->notes.value(level))
        oldTied = note->tied;
}

NCmdChangeTie::~NCmdChangeTie() = default;

// The slot ignores a level without a note, so such a command changes nothing.
void NCmdChangeTie::redo()
{
    slot->setNoteTie(level, newTied);
}

void NCmdChangeTie::undo()
{
    slot->setNoteTie(level, oldTied);
}

} // namespace NObjects
