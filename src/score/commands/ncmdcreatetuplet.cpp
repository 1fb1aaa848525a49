/*
 * Creates a tuplet and gives it to the shared spanner-ends command with null as its old ends,
 * which undo restores.
 */
#include "score/commands/ncmdcreatetuplet.h"

#include <QCoreApplication>

#include "score/items/ntuplet.h"
#include "score/npaper.h"

namespace NObjects {

NCmdCreateTuplet::NCmdCreateTuplet(NPaper *paper, NBarSlot *start, NBarSlot *end, int dividend, int divisor)
    : NSpannerEndsCommand(paper, new NTuplet(paper, paper), start, end, nullptr, nullptr, false,
                          QCoreApplication::translate("NTuplet", "Create Tuplet"), nullptr),
      dividend(dividend), divisor(divisor)
{
    // Set once here, since this class adds no redo or undo of its own.
    tuplet()->setTupletType(dividend, divisor);
}

NCmdCreateTuplet::~NCmdCreateTuplet() = default;

NTuplet *NCmdCreateTuplet::tuplet() const
{
    return static_cast<NTuplet *>(spanner);
}

} // namespace NObjects
