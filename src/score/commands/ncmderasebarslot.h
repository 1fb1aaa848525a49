#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBar;
class NBarSlot;
class NBeam;

// Takes a chord or rest out of its voice and parks it with everything that
// hangs on it; undo puts the same slot back at its index, in its beam.
class NCmdEraseBarSlot : public QUndoCommand
{
public:
    NCmdEraseBarSlot(NPaper *paper, NBarSlot *slot, QUndoCommand *parent);
    ~NCmdEraseBarSlot() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    NBar *bar;
    NBeam *beam;
    int index;
    int voice;
};

} // namespace NObjects
