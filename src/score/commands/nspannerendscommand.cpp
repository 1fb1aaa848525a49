#include "score/commands/nspannerendscommand.h"

#include "score/items/nspanner.h"
#include "score/npaper.h"

namespace NObjects {

// Moves a spanner between two pairs of ends and, when parks is set, between the paper and its
// removed items. Both pairs are fixed at construction; a parent, if given, takes ownership of the
// command.
NSpannerEndsCommand::NSpannerEndsCommand(NPaper *paper, NSpanner *spanner, NBarSlot *newStart,
                                         NBarSlot *newEnd, NBarSlot *oldStart, NBarSlot *oldEnd, bool parks,
                                         const QString &text, QUndoCommand *parent)
    : QUndoCommand(parent), paper(paper), spanner(spanner), newStart(newStart), newEnd(newEnd),
      oldStart(oldStart), oldEnd(oldEnd), parks(parks)
{
    setText(text);
}

NSpannerEndsCommand::~NSpannerEndsCommand() = default;

void NSpannerEndsCommand::redo()
{
    spanner->setSlots(newStart, newEnd);
    if (parks)
        spanner->setParentItem(&paper->removedItemsHolder);
}

void NSpannerEndsCommand::undo()
{
    // Reverses redo's order, so the spanner is under the paper again before it gets its old ends.
    if (parks)
        spanner->setParentItem(paper);
    spanner->setSlots(oldStart, oldEnd);
}

} // namespace NObjects
