#pragma once

#include "score/commands/nspannerendscommand.h"

namespace NObjects {

class NSlur;

// Takes a slur out of the score and parks it; undo brings it back with its ends.
class NCmdEraseSlur : public NSpannerEndsCommand
{
public:
    NCmdEraseSlur(NPaper *paper, NSlur *slur, QUndoCommand *parent);
    ~NCmdEraseSlur() override;
};

} // namespace NObjects
