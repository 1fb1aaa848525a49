#pragma once

#include <QUndoCommand>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NBarSlot;

// Sets or clears a break of the secondary beams at a chord. A break is the
// pair of stubs pointing left and the break flag; no break is the flag off
// with automatic stubs.
class NCmdChangeBeamBreak : public QUndoCommand
{
public:
    NCmdChangeBeamBreak(NPaper *paper, NBarSlot *slot, bool breaks);
    ~NCmdChangeBeamBreak() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    bool oldBreaks;
    bool newBreaks;
    BeamDir oldDir;
};

} // namespace NObjects
