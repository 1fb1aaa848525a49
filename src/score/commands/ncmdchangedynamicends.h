#pragma once

#include "score/commands/nspannerendscommand.h"

namespace NObjects {

class NDynamic;

// Gives a dynamic other end chords; an erased end chord moves its ends this way.
class NCmdChangeDynamicEnds : public NSpannerEndsCommand
{
public:
    NCmdChangeDynamicEnds(NPaper *paper, NDynamic *dynamic, NBarSlot *start, NBarSlot *end,
                          QUndoCommand *parent);
    ~NCmdChangeDynamicEnds() override;
};

} // namespace NObjects
