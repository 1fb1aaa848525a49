#include "score/commands/ncmdflipdynamic.h"

#include <QCoreApplication>

#include "score/items/ndynamic.h"

namespace NObjects {

// Switches the side through the setter inherited from NSpanner; the staffPos held at construction
// is what undo restores, so build this before changing it.
NCmdFlipDynamic::NCmdFlipDynamic(NPaper *paper, NDynamic *dynamic, StemType staffPos)
    : NSetterCommand(paper, dynamic, &NSpanner::setStaffPos, dynamic->staffPos, staffPos,
                     QCoreApplication::translate("NDynamic", "Flip Dynamic"))
{
}

NCmdFlipDynamic::~NCmdFlipDynamic() = default;

} // namespace NObjects
