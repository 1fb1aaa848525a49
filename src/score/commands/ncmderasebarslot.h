#pragma once

#include <QUndoCommand>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NBar;
class NBarSlot;
class NBeam;

// Takes a chord or rest out of its bar and parks it with its notes and
// attachments; undo puts the same slot back at its place in its voice and
// beam. The spanners ending on the slot are moved or erased by child
// commands made at construction.
class NCmdEraseBarSlot : public QUndoCommand
{
public:
    NCmdEraseBarSlot(NPaper *paper, NBarSlot *slot, QUndoCommand *parent = nullptr);
    ~NCmdEraseBarSlot() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    NBar *bar;
    NBeam *beam;
    int index;
    int voice;
    // Leaving a beam resets the stem; undo gives it back.
    StemType stemType;
};

} // namespace NObjects
