#pragma once

#include <QUndoCommand>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NBarSlot;
class NSymbol;

// Takes an articulation symbol off its chord and parks it; undo puts it
// back at the same place of the same list.
class NCmdEraseArticulation : public QUndoCommand
{
public:
    NCmdEraseArticulation(NPaper *paper, NBarSlot *slot, NSymbol *symbol);
    ~NCmdEraseArticulation() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    NSymbol *symbol;
    ArticulationLocation location = LocationAbove;
    int index = -1;
};

} // namespace NObjects
