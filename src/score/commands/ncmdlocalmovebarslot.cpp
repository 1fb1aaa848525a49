#include "score/commands/ncmdlocalmovebarslot.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"

namespace NObjects {

// Swaps its two offsets into the base's old-then-new order; the old one comes from the caller
// because the slot is not read here.
NCmdLocalMoveBarSlot::NCmdLocalMoveBarSlot(NPaper *paper, NBarSlot *item, float newOffset, float oldOffset)
    : NSetterCommand<NBarSlot, float>(paper, item, &NBarSlot::setLocalHorizontalOffset, oldOffset, newOffset,
                                      QCoreApplication::translate("NBarSlot", "Move Note"))
{
}

} // namespace NObjects
