#include "score/commands/ncmderasetuplet.h"

#include <QCoreApplication>

#include "score/items/ntuplet.h"

namespace NObjects {

// Supplies the spanner command with null new ends and the tuplet's present ends for undo, so build
// it while the tuplet still has them.
NCmdEraseTuplet::NCmdEraseTuplet(NPaper *paper, NTuplet *tuplet, QUndoCommand *parent)
    : NSpannerEndsCommand(paper, tuplet, nullptr, nullptr, tuplet->startSlot, tuplet->endSlot, true,
                          QCoreApplication::translate("NTuplet", "Erase Tuplet"), parent)
{
}

NCmdEraseTuplet::~NCmdEraseTuplet() = default;

} // namespace NObjects
