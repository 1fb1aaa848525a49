/*
 * Takes a slot out of its beam and bar and parks it. Undo reverses this from the place, voice and
 * stem recorded at construction. The child commands for spanners run first on redo and last on
 * undo, so both times the slot is in its bar.
 */
#include "score/commands/ncmderasebarslot.h"

#include <QCoreApplication>

#include "score/commands/spannererasechildren.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nspanner.h"
#include "score/npaper.h"

namespace NObjects {

NCmdEraseBarSlot::NCmdEraseBarSlot(NPaper *paper, NBarSlot *slot, QUndoCommand *parent)
    : QUndoCommand(parent), paper(paper), slot(slot), bar(slot->bar()), beam(slot->beam), index(-1),
      voice(slot->voice), stemType(slot->stemType)
{
    setText(QCoreApplication::translate("NBarSlot", "Erase Notes"));
    if (bar && voice >= 0 && voice < bar->voices.size())
        index = bar->voices.at(voice).indexOf(slot);
    // Given this command as parent, so that the QUndoCommand calls in redo and undo run them.
    addSpannerEraseChildren(paper, slot, this);
}

NCmdEraseBarSlot::~NCmdEraseBarSlot() = default;

void NCmdEraseBarSlot::redo()
{
    QUndoCommand::redo();
    if (beam)
        beam->remove(slot, true);
    if (bar)
        bar->removeSlot(slot, voice);
    slot->setParentBar(&paper->removedItemsHolder);
}

void NCmdEraseBarSlot::undo()
{
    if (bar) {
        slot->setParentBar(bar);
        bar->addSlot(slot, index, voice);
    }
    if (beam)
        beam->add(slot);
    // Set after the slot has rejoined its beam, so the recorded stem has the last word.
    slot->setStemType(stemType);
    QUndoCommand::undo();
    NSpanner::reviewRunsAround(paper, {slot});
}

} // namespace NObjects
