#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NLineSlot;

// Forces or releases a line break after a column.
class NCmdSetLineBreak : public NSetterCommand<NLineSlot, bool>
{
public:
    NCmdSetLineBreak(NPaper *paper, NLineSlot *item, bool newBreak);
};

} // namespace NObjects
