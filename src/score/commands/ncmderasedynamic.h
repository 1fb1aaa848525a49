#pragma once

#include "score/commands/nspannerendscommand.h"

namespace NObjects {

class NDynamic;

// Takes a dynamic out of the score and parks it; undo brings it back with its ends.
class NCmdEraseDynamic : public NSpannerEndsCommand
{
public:
    NCmdEraseDynamic(NPaper *paper, NDynamic *dynamic, QUndoCommand *parent);
    ~NCmdEraseDynamic() override;
};

} // namespace NObjects
