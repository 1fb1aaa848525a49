#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NBarSlot;

// Sets the stem direction of a chord.
class NCmdFlipBarSlot : public NSetterCommand<NBarSlot, StemType>
{
public:
    NCmdFlipBarSlot(NPaper *paper, NBarSlot *item, StemType newType);
};

} // namespace NObjects
