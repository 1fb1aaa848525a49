/*
 * Both bar lines are always set as a pair, so undo restores the two together even when only one
 * had changed.
 */
#include "score/commands/ncmdchangebarlines.h"

#include <QCoreApplication>

#include "score/items/nlineslot.h"

namespace NObjects {

// The old pair is read here, so construct the command before changing the column.
NCmdChangeBarLines::NCmdChangeBarLines(NPaper *paper, NLineSlot *column, BarLineType opening,
                                       BarLineType closing)
    : paper(paper), column(column), newOpening(opening), newClosing(closing),
      oldOpening(column->openingBarLine), oldClosing(column->closingBarLine)
{
    setText(QCoreApplication::translate("NLineSlot", "Change Bar Line"));
}

NCmdChangeBarLines::~NCmdChangeBarLines() = default;

void NCmdChangeBarLines::redo()
{
    column->setBarLines(newOpening, newClosing);
}

void NCmdChangeBarLines::undo()
{
    column->setBarLines(oldOpening, oldClosing);
}

} // namespace NObjects
