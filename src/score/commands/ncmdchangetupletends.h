#pragma once

#include "score/commands/nspannerendscommand.h"

namespace NObjects {

class NTuplet;

// Gives a tuplet other end chords; an erased end chord moves its ends this way.
class NCmdChangeTupletEnds : public NSpannerEndsCommand
{
public:
    NCmdChangeTupletEnds(NPaper *paper, NTuplet *tuplet, NBarSlot *start, NBarSlot *end,
                         QUndoCommand *parent);
    ~NCmdChangeTupletEnds() override;
};

} // namespace NObjects
