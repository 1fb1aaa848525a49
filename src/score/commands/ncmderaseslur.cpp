/*
 * Hands the shared spanner-ends command a slur with null as its new ends and its current ends as
 * the ones to restore.
 */
#include "score/commands/ncmderaseslur.h"

#include <QCoreApplication>

#include "score/items/nslur.h"

namespace NObjects {

NCmdEraseSlur::NCmdEraseSlur(NPaper *paper, NSlur *slur, QUndoCommand *parent)
    : NSpannerEndsCommand(paper, slur, nullptr, nullptr, slur->startSlot, slur->endSlot, true,
                          QCoreApplication::translate("NSlur", "Erase Slur"), parent)
{
}

NCmdEraseSlur::~NCmdEraseSlur() = default;

} // namespace NObjects
