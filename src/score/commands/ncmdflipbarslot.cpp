#include "score/commands/ncmdflipbarslot.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"

namespace NObjects {

// Redo and undo both go through setStemType; the undo value is the slot's stemType at
// construction, so build it before changing the stem.
NCmdFlipBarSlot::NCmdFlipBarSlot(NPaper *paper, NBarSlot *item, StemType newType)
    : NSetterCommand<NBarSlot, StemType>(paper, item, &NBarSlot::setStemType, item->stemType, newType,
                                         QCoreApplication::translate("NBarSlot", "Flip Note"))
{
}

} // namespace NObjects
