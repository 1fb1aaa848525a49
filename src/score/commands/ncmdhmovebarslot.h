#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NBarSlot;

// Moves a time position across the staves; both offsets come from the drag or reset.
class NCmdHMoveBarSlot : public NSetterCommand<NBarSlot, float>
{
public:
    NCmdHMoveBarSlot(NPaper *paper, NBarSlot *item, float newOffset, float oldOffset);
};

} // namespace NObjects
