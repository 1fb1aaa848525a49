/*
 * Looks a symbol up in the bar's left list, then in its right one, and keeps list and index so
 * that undo can insert it where it was.
 */
#include "score/commands/ncmderasebarsymbol.h"

#include <QCoreApplication>

#include "score/items/nbar.h"
#include "score/items/nsymbol.h"

namespace NObjects {

NCmdEraseBarSymbol::NCmdEraseBarSymbol(NPaper *paper, NBar *bar, NSymbol *symbol)
    : paper(paper), bar(bar), symbol(symbol)
{
    setText(QCoreApplication::translate("NBar", "Erase Navigation Symbol"));
    index = bar->leftSymbols.indexOf(symbol);
    if (index < 0) {
        index = bar->rightSymbols.indexOf(symbol);
        // Also false when neither list has the symbol, but then index is negative and the flag
        // goes unused.
        firstList = false;
    }
}

NCmdEraseBarSymbol::~NCmdEraseBarSymbol() = default;

// A symbol found in neither list is left alone both ways.
void NCmdEraseBarSymbol::redo()
{
    if (index >= 0)
        bar->removeSymbol(symbol, firstList);
}

void NCmdEraseBarSymbol::undo()
{
    if (index >= 0)
        bar->addSymbol(symbol, firstList, index);
}

} // namespace NObjects
