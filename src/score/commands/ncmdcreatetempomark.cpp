/*
 * Creates a tempo mark at construction and swaps it with the one the column already had, if any;
 * the mark taken off is parked under the holder of removed items, so the same two objects serve
 * each undo and redo.
 */
#include "score/commands/ncmdcreatetempomark.h"

#include <QCoreApplication>

#include "score/items/nlineslot.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"

namespace NObjects {

NCmdCreateTempoMark::NCmdCreateTempoMark(NPaper *paper, NLineSlot *column, int noteValue, int dotCount,
                                         const QString &text)
    : paper(paper), column(column), oldMark(column->tempoMark), noteValue(noteValue), dotCount(dotCount)
{
    setText(QCoreApplication::translate("NLineSlot", "Create Tempo Mark"));
    mark = new NTempo(paper, column, text, 4, 0);
    mark->setValues(noteValue, dotCount);
}

NCmdCreateTempoMark::~NCmdCreateTempoMark() = default;

void NCmdCreateTempoMark::redo()
{
    if (oldMark)
        oldMark->setParentItem(&paper->removedItemsHolder);
    column->setTempoMark(mark);
}

void NCmdCreateTempoMark::undo()
{
    // Null when the column had no mark before, which leaves it without one again.
    column->setTempoMark(oldMark);
    mark->setParentItem(&paper->removedItemsHolder);
}

} // namespace NObjects
