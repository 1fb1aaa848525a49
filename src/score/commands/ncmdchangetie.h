#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBarSlot;

// Ties the note at one level of a chord to the next chord, or breaks the tie.
class NCmdChangeTie : public QUndoCommand
{
public:
    NCmdChangeTie(NPaper *paper, NBarSlot *slot, int level, bool tied);
    ~NCmdChangeTie() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    int level;
    bool oldTied = false;
    bool newTied;
};

} // namespace NObjects
