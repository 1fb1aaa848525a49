#pragma once

#include "score/commands/nsettercommand.h"
#include "score/scoreenums.h"

namespace NObjects {

class NBar;

// Sets how often a bar repeats the one before it.
class NCmdSetBarRepeats : public NSetterCommand<NBar, int>
{
public:
    NCmdSetBarRepeats(NBar *item, int newCount);
};

} // namespace NObjects
