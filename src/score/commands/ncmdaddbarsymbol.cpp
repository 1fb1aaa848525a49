/*
 * Both directions go through the bar with the same list flag, so undo searches the list that redo
 * filled.
 */
#include "score/commands/ncmdaddbarsymbol.h"

#include <QCoreApplication>

#include "score/items/nbar.h"
#include "score/items/nsymbol.h"

namespace NObjects {

NCmdAddBarSymbol::NCmdAddBarSymbol(NPaper *paper, NBar *bar, NSymbol *symbol, bool firstList, int index)
    : paper(paper), bar(bar), symbol(symbol), firstList(firstList), index(index)
{
    setText(QCoreApplication::translate("NBar", "Add Navigation Symbol"));
}

NCmdAddBarSymbol::~NCmdAddBarSymbol() = default;

void NCmdAddBarSymbol::redo()
{
    bar->addSymbol(symbol, firstList, index);
}

void NCmdAddBarSymbol::undo()
{
    // The symbol is named by pointer, so the stored index serves redo alone.
    bar->removeSymbol(symbol, firstList);
}

} // namespace NObjects
