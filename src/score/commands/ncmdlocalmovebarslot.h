#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NBarSlot;

// Moves one chord within its time position; both offsets come from the caller.
class NCmdLocalMoveBarSlot : public NSetterCommand<NBarSlot, float>
{
public:
    NCmdLocalMoveBarSlot(NPaper *paper, NBarSlot *item, float newOffset, float oldOffset);
};

} // namespace NObjects
