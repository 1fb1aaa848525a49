#pragma once

#include <QVector>

#include "score/accidentalsymbol.h"
#include "score/commands/nsettercommand.h"

namespace NObjects {

// Installs a new list of accidental symbols.
class NCmdChangeForeignAccidentalSymbols
    : public NSetterCommand<NPaper, QVector<AccidentalSymbol>, const QVector<AccidentalSymbol> &>
{
public:
    NCmdChangeForeignAccidentalSymbols(NPaper *paper, const QVector<AccidentalSymbol> &newList);
};

} // namespace NObjects
