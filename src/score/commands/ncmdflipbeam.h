#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NBeam;

// Sets the common stem direction of a beam.
class NCmdFlipBeam : public NSetterCommand<NBeam, StemType>
{
public:
    NCmdFlipBeam(NPaper *paper, NBeam *item, StemType newType);
};

} // namespace NObjects
