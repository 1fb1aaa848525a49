/*
 * Reads the column's present ending number as the old value and leaves redo and undo to the base
 * class.
 */
#include "score/commands/ncmdchangeendingline.h"

#include <QCoreApplication>

#include "score/items/nlineslot.h"

namespace NObjects {

NCmdChangeEndingLine::NCmdChangeEndingLine(NPaper *paper, NLineSlot *item, int newNumber)
    : NSetterCommand<NLineSlot, int>(paper, item, &NLineSlot::setEndingLine, item->endingNumber, newNumber,
                                     QCoreApplication::translate("NLineSlot", "Change Ending Number"))
{
}

} // namespace NObjects
