#pragma once

#include "score/commands/nspannerendscommand.h"

namespace NObjects {

class NTuplet;

// Takes a tuplet out of the score and parks it; undo brings it back with its ends.
class NCmdEraseTuplet : public NSpannerEndsCommand
{
public:
    NCmdEraseTuplet(NPaper *paper, NTuplet *tuplet, QUndoCommand *parent);
    ~NCmdEraseTuplet() override;
};

} // namespace NObjects
