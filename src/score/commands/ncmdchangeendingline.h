#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NLineSlot;

// Sets the ending number of a column.
class NCmdChangeEndingLine : public NSetterCommand<NLineSlot, int>
{
public:
    NCmdChangeEndingLine(NPaper *paper, NLineSlot *item, int newNumber);
};

} // namespace NObjects
