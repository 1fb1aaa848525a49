#pragma once

#include "score/commands/nspannerendscommand.h"

namespace NObjects {

class NSlur;

// Gives a slur other end chords; an erased end chord moves its ends this way.
class NCmdChangeSlurEnds : public NSpannerEndsCommand
{
public:
    NCmdChangeSlurEnds(NPaper *paper, NSlur *slur, NBarSlot *start, NBarSlot *end, QUndoCommand *parent);
    ~NCmdChangeSlurEnds() override;
};

} // namespace NObjects
