#pragma once

#include "score/commands/nspannerendscommand.h"

namespace NObjects {

class NSlur;

// Creates a slur between two chords; undone, the slur stays in the
// document without ends and draws nothing.
class NCmdCreateSlur : public NSpannerEndsCommand
{
public:
    NCmdCreateSlur(NPaper *paper, NBarSlot *start, NBarSlot *end);
    ~NCmdCreateSlur() override;

    NSlur *slur() const;
};

} // namespace NObjects
