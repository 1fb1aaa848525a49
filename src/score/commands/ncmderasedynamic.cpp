/*
 * Passes null as the new ends and the dynamic's current ones as the old to the shared spanner-ends
 * command, so undo can reattach it.
 */
#include "score/commands/ncmderasedynamic.h"

#include <QCoreApplication>

#include "score/items/ndynamic.h"

namespace NObjects {

NCmdEraseDynamic::NCmdEraseDynamic(NPaper *paper, NDynamic *dynamic, QUndoCommand *parent)
    : NSpannerEndsCommand(paper, dynamic, nullptr, nullptr, dynamic->startSlot, dynamic->endSlot, true,
                          QCoreApplication::translate("NDynamic", "Erase Dynamic"), parent)
{
}

NCmdEraseDynamic::~NCmdEraseDynamic() = default;

} // namespace NObjects
