#pragma once

#include "score/commands/nspannerendscommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NDynamic;

// Creates a dynamic letter, text or hairpin on a run of chords; undone,
// the dynamic stays in the document without ends and draws nothing.
class NCmdCreateDynamic : public NSpannerEndsCommand
{
public:
    NCmdCreateDynamic(NPaper *paper, NBarSlot *start, NBarSlot *end, DynamicType type, bool extendToBarStart,
                      bool extendToBarEnd, bool affectsBothStaves);
    ~NCmdCreateDynamic() override;

    NDynamic *dynamic() const;

    DynamicType type;
    bool extendToBarStart;
    bool extendToBarEnd;
    bool affectsBothStaves;
};

} // namespace NObjects
