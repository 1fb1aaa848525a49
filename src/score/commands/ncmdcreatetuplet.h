#pragma once

#include "score/commands/nspannerendscommand.h"

namespace NObjects {

class NTuplet;

// Creates a tuplet of the given ratio over a run of chords; undone, the
// tuplet stays in the document without ends and draws nothing.
class NCmdCreateTuplet : public NSpannerEndsCommand
{
public:
    NCmdCreateTuplet(NPaper *paper, NBarSlot *start, NBarSlot *end, int dividend, int divisor);
    ~NCmdCreateTuplet() override;

    NTuplet *tuplet() const;

    int dividend;
    int divisor;
};

} // namespace NObjects
