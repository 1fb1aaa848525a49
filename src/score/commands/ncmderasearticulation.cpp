/*
 * Finds which of a chord's four articulation lists holds a symbol, then uses that list and index
 * to take it off and put it back.
 */
#include "score/commands/ncmderasearticulation.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"

namespace NObjects {

NCmdEraseArticulation::NCmdEraseArticulation(NPaper *paper, NBarSlot *slot, NSymbol *symbol)
    : paper(paper), slot(slot), symbol(symbol)
{
    setText(QCoreApplication::translate("NBarSlot", "Erase Articulation"));
    for (ArticulationLocation where :
         {LocationAbove, LocationAboveInner, LocationBelow, LocationBelowInner}) {
        // A miss gives -1 and the next list is tried; when all four miss, index ends at -1, which
        // redo and undo test.
        index = slot->articulations[where].indexOf(symbol);
        if (index >= 0) {
            location = where;
            return;
        }
    }
}

NCmdEraseArticulation::~NCmdEraseArticulation() = default;

// A symbol that is not on the chord is left alone both ways.
void NCmdEraseArticulation::redo()
{
    if (index < 0)
        return;
    slot->detachArticulation(symbol, location);
    // Parked only after the chord has let go of it.
    symbol->setParentItem(&paper->removedItemsHolder);
}

void NCmdEraseArticulation::undo()
{
    if (index >= 0)
        slot->attachArticulation(symbol, location, index);
}

} // namespace NObjects
