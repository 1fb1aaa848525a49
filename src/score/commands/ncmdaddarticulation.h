#pragma once

#include <QUndoCommand>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NBarSlot;
class NSymbol;

// Adds an articulation symbol to one of a chord's four lists. The symbol is
// made here; undo parks it.
class NCmdAddArticulation : public QUndoCommand
{
public:
    NCmdAddArticulation(NPaper *paper, NBarSlot *slot, int symbolType, ArticulationLocation location,
                        int index);
    ~NCmdAddArticulation() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    int symbolType;
    ArticulationLocation location;
    int index;
    NSymbol *symbol;
};

} // namespace NObjects
