/*
 * Swaps the paper's whole page layout between two stored values; the old one is read at
 * construction, so the command must be built before the layout changes.
 */
#include "score/commands/ncmdchangepagelayout.h"

#include <QCoreApplication>

#include "score/npaper.h"

namespace NObjects {

NCmdChangePageLayout::NCmdChangePageLayout(NPaper *paper, const PageLayout &newValues)
    : oldValues(paper->pageLayout()), newValues(newValues), paper(paper)
{
    setText(QCoreApplication::translate("NPaper", "Change Page Layout"));
}

NCmdChangePageLayout::~NCmdChangePageLayout() = default;

void NCmdChangePageLayout::redo()
{
    paper->setPageLayout(newValues);
}

void NCmdChangePageLayout::undo()
{
    paper->setPageLayout(oldValues);
}

} // namespace NObjects
