/*
 * Hands the base class the new end chords beside the dynamic's present ones, which must still be
 * unchanged at construction. A parent command undoes and redoes this one with itself.
 */
#include "score/commands/ncmdchangedynamicends.h"

#include <QCoreApplication>

#include "score/items/ndynamic.h"

namespace NObjects {

NCmdChangeDynamicEnds::NCmdChangeDynamicEnds(NPaper *paper, NDynamic *dynamic, NBarSlot *start, NBarSlot *end,
                                             QUndoCommand *parent)
    : NSpannerEndsCommand(paper, dynamic, start, end, dynamic->startSlot, dynamic->endSlot, false,
                          QCoreApplication::translate("NDynamic", "Change Dynamic Ends"), parent)
{
}

NCmdChangeDynamicEnds::~NCmdChangeDynamicEnds() = default;

} // namespace NObjects
