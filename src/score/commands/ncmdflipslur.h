#pragma once

#include "score/commands/nsettercommand.h"
#include "score/items/nspanner.h"

namespace NObjects {

class NSlur;

// Places a slur above or below the staff, or back to its automatic side.
class NCmdFlipSlur : public NSetterCommand<NSpanner, StemType>
{
public:
    NCmdFlipSlur(NPaper *paper, NSlur *slur, StemType staffPos);
    ~NCmdFlipSlur() override;
};

} // namespace NObjects
