/*
 * Supplies the shared spanner-ends command with a slur, its new end slots and its current ones,
 * read before any change; redo and undo are inherited.
 */
#include "score/commands/ncmdchangeslurends.h"

#include <QCoreApplication>

#include "score/items/nslur.h"

namespace NObjects {

NCmdChangeSlurEnds::NCmdChangeSlurEnds(NPaper *paper, NSlur *slur, NBarSlot *start, NBarSlot *end,
                                       QUndoCommand *parent)
    : NSpannerEndsCommand(paper, slur, start, end, slur->startSlot, slur->endSlot, false,
                          QCoreApplication::translate("NSlur", "Change Slur Ends"), parent)
{
}

NCmdChangeSlurEnds::~NCmdChangeSlurEnds() = default;

} // namespace NObjects
