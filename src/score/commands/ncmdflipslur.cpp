#include "score/commands/ncmdflipslur.h"

#include <QCoreApplication>

#include "score/items/nslur.h"

namespace NObjects {

// Sends the new side through NSpanner's setter and keeps the slur's staffPos at construction for
// undo, so build it before changing that.
NCmdFlipSlur::NCmdFlipSlur(NPaper *paper, NSlur *slur, StemType staffPos)
    : NSetterCommand(paper, slur, &NSpanner::setStaffPos, slur->staffPos, staffPos,
                     QCoreApplication::translate("NSlur", "Flip Slur"))
{
}

NCmdFlipSlur::~NCmdFlipSlur() = default;

} // namespace NObjects
