/*
 * Clears a column's tempo mark and parks the mark under the holder of removed items; undo hands
 * the same object back to the column.
 */
#include "score/commands/ncmderasetempomark.h"

#include <QCoreApplication>

#include "score/items/nlineslot.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"

namespace NObjects {

NCmdEraseTempoMark::NCmdEraseTempoMark(NPaper *paper, NLineSlot *column, NTempo *mark)
    : paper(paper), column(column), mark(mark)
{
    setText(QCoreApplication::translate("NLineSlot", "Erase Tempo Mark"));
}

NCmdEraseTempoMark::~NCmdEraseTempoMark() = default;

void NCmdEraseTempoMark::redo()
{
    // The column lets go of the mark before it is parked.
    column->setTempoMark(nullptr);
    mark->setParentItem(&paper->removedItemsHolder);
}

void NCmdEraseTempoMark::undo()
{
    column->setTempoMark(mark);
}

} // namespace NObjects
