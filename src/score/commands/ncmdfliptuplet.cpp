#include "score/commands/ncmdfliptuplet.h"

#include <QCoreApplication>

#include "score/items/ntuplet.h"

namespace NObjects {

// Applies a side through NSpanner's setStaffPos; undo returns to the staffPos read here, which
// must therefore still be the old one.
NCmdFlipTuplet::NCmdFlipTuplet(NPaper *paper, NTuplet *tuplet, StemType staffPos)
    : NSetterCommand(paper, tuplet, &NSpanner::setStaffPos, tuplet->staffPos, staffPos,
                     QCoreApplication::translate("NTuplet", "Flip Tuplet"))
{
}

NCmdFlipTuplet::~NCmdFlipTuplet() = default;

} // namespace NObjects
