#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NBarSlot;

// Sets the number of tremolo strokes of a chord.
class NCmdChangeTremolo : public NSetterCommand<NBarSlot, int>
{
public:
    NCmdChangeTremolo(NPaper *paper, NBarSlot *item, int newCount);
};

} // namespace NObjects
