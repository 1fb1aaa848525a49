#include "score/commands/ncmdhmovebarslot.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"

namespace NObjects {

// Takes the new offset first but passes the old one first, as the base expects; undo trusts the
// caller's value, not the slot's.
NCmdHMoveBarSlot::NCmdHMoveBarSlot(NPaper *paper, NBarSlot *item, float newOffset, float oldOffset)
    : NSetterCommand<NBarSlot, float>(paper, item, &NBarSlot::setGlobalHorizontalOffset, oldOffset, newOffset,
                                      QCoreApplication::translate("NBarSlot", "Move Note"))
{
}

} // namespace NObjects
