/*
 * Keeps one symbol object for the command's whole life. Redo and undo only move it between the
 * chord and the paper's holder of removed items, so a pointer to it stays the same across both.
 */
#include "score/commands/ncmdaddarticulation.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"

namespace NObjects {

NCmdAddArticulation::NCmdAddArticulation(NPaper *paper, NBarSlot *slot, int symbolType,
                                         ArticulationLocation location, int index)
    : paper(paper), slot(slot), symbolType(symbolType), location(location), index(index),
      symbol(new NSymbol(paper, slot, symbolType, slot->voice))
{
    setText(QCoreApplication::translate("NSymbol", "Add Articulation"));
}

// Deletes nothing; the symbol stays under whichever parent it has.
NCmdAddArticulation::~NCmdAddArticulation() = default;

void NCmdAddArticulation::redo()
{
    symbol->setParentItem(slot);
    slot->attachArticulation(symbol, location, index);
}

void NCmdAddArticulation::undo()
{
    slot->detachArticulation(symbol, location);
    symbol->setParentItem(&paper->removedItemsHolder);
}

} // namespace NObjects
