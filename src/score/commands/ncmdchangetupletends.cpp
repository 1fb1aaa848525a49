/*
 * Hands a tuplet to the shared spanner-ends command with the requested end slots and the ones it
 * has at construction; redo and undo come from the base.
 */
#include "score/commands/ncmdchangetupletends.h"

#include <QCoreApplication>

#include "score/items/ntuplet.h"

namespace NObjects {

NCmdChangeTupletEnds::NCmdChangeTupletEnds(NPaper *paper, NTuplet *tuplet, NBarSlot *start, NBarSlot *end,
                                           QUndoCommand *parent)
    : NSpannerEndsCommand(paper, tuplet, start, end, tuplet->startSlot, tuplet->endSlot, false,
                          QCoreApplication::translate("NTuplet", "Change Tuplet Ends"), parent)
{
}

NCmdChangeTupletEnds::~NCmdChangeTupletEnds() = default;

} // namespace NObjects
