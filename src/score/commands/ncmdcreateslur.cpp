/*
 * Creates a slur and lets the shared spanner-ends command attach it; the null old ends are what
 * undo goes back to.
 */
#include "score/commands/ncmdcreateslur.h"

#include <QCoreApplication>

#include "score/items/nslur.h"
#include "score/npaper.h"

namespace NObjects {

NCmdCreateSlur::NCmdCreateSlur(NPaper *paper, NBarSlot *start, NBarSlot *end)
    : NSpannerEndsCommand(paper, new NSlur(paper, paper), start, end, nullptr, nullptr, false,
                          QCoreApplication::translate("NSlur", "Create Slur"), nullptr)
{
}

NCmdCreateSlur::~NCmdCreateSlur() = default;

// The cast holds because the base was given an NSlur.
NSlur *NCmdCreateSlur::slur() const
{
    return static_cast<NSlur *>(spanner);
}

} // namespace NObjects
