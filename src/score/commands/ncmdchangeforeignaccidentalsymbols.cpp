/*
 * The paper is passed twice, as the paper and as the object changed. The whole list is swapped, so
 * undo needs no record of single edits.
 */
#include "score/commands/ncmdchangeforeignaccidentalsymbols.h"

#include <QCoreApplication>

#include "score/npaper.h"

namespace NObjects {

NCmdChangeForeignAccidentalSymbols::NCmdChangeForeignAccidentalSymbols(
    NPaper *paper, const QVector<AccidentalSymbol> &newList)
    : NSetterCommand<NPaper, QVector<AccidentalSymbol>, const QVector<AccidentalSymbol> &>(
          paper, paper, &NPaper::setAccidentalList, paper->accidentals, newList,
          QCoreApplication::translate("NPaper", "Edit Accidental Symbols"))
{
}

} // namespace NObjects
