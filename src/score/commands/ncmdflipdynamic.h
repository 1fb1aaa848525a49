#pragma once

#include "score/commands/nsettercommand.h"
#include "score/items/nspanner.h"

namespace NObjects {

class NDynamic;

// Places a dynamic above or below the staff, or back to its automatic side.
class NCmdFlipDynamic : public NSetterCommand<NSpanner, StemType>
{
public:
    NCmdFlipDynamic(NPaper *paper, NDynamic *dynamic, StemType staffPos);
    ~NCmdFlipDynamic() override;
};

} // namespace NObjects
