/*
 * Gives a column its base time signature as a pair of strings, passing both together in either
 * direction; the old pair is copied from the column at construction, so the command has to be
 * built before the change is made.
 */
#include "score/commands/ncmdchangetimesig.h"

#include <QCoreApplication>

#include "score/items/nlineslot.h"

namespace NObjects {

NCmdChangeTimeSig::NCmdChangeTimeSig(NPaper *paper, NLineSlot *column, const QString &beatNumber,
                                     const QString &beatValue)
    : paper(paper), column(column), newNumber(beatNumber), newValue(beatValue), oldNumber(column->beatNumber),
      oldValue(column->beatValue)
{
    setText(QCoreApplication::translate("NTimeSig", "Change Time Signature"));
}

NCmdChangeTimeSig::~NCmdChangeTimeSig() = default;

void NCmdChangeTimeSig::redo()
{
    column->setBaseTimeSig(newNumber, newValue);
}

void NCmdChangeTimeSig::undo()
{
    column->setBaseTimeSig(oldNumber, oldValue);
}

} // namespace NObjects
