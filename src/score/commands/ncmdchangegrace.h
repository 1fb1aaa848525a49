#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBarSlot;
class NBeam;

// Turns a chord into a grace note or back, or changes its grace style. A
// chord that turns grace or regular leaves the beam it had when the command
// was made, and undo returns it there.
class NCmdChangeGrace : public QUndoCommand
{
public:
    NCmdChangeGrace(NPaper *paper, NBarSlot *slot, bool grace, bool beforeNote, bool slashed);
    ~NCmdChangeGrace() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    bool newGrace;
    bool newBeforeNote;
    bool newSlashed;
    bool oldGrace;
    bool oldBeforeNote;
    bool oldSlashed;
    NBeam *beam;

private:
    void apply(bool grace, bool beforeNote, bool slashed);
    bool leavesBeam() const;
};

} // namespace NObjects
