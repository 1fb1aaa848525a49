#pragma once

#include <QUndoCommand>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NBarSlot;
class NSymbol;

// Hangs a new articulation or ornament sign on a chord.
class NCmdAddArticulation : public QUndoCommand
{
public:
    NCmdAddArticulation(NPaper *paper, NBarSlot *slot, int type, ArticulationLocation location, int index);
    ~NCmdAddArticulation() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    int type;
    ArticulationLocation location;
    int index;
    NSymbol *symbol;
};

} // namespace NObjects
