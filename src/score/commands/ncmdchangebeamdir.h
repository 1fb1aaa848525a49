#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NBarSlot;

// Sets the side to which a chord's secondary-beam stubs point.
class NCmdChangeBeamDir : public NSetterCommand<NBarSlot, BeamDir>
{
public:
    NCmdChangeBeamDir(NPaper *paper, NBarSlot *item, BeamDir newDir);
};

} // namespace NObjects
