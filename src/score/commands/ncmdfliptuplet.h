#pragma once

#include "score/commands/nsettercommand.h"
#include "score/items/nspanner.h"

namespace NObjects {

class NTuplet;

// Places a tuplet above or below the staff, or back to its automatic side.
class NCmdFlipTuplet : public NSetterCommand<NSpanner, StemType>
{
public:
    NCmdFlipTuplet(NPaper *paper, NTuplet *tuplet, StemType staffPos);
    ~NCmdFlipTuplet() override;
};

} // namespace NObjects
