#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NLineSlot;

// Inserts a new bar column. The column is made here and takes the time
// signature, clefs and key signatures of the column it follows.
class NCmdAddLineSlot : public QUndoCommand
{
public:
    NCmdAddLineSlot(NPaper *paper, int lineIndex, int slotIndex);
    ~NCmdAddLineSlot() override;

    void undo() override;
    void redo() override;

    NLineSlot *column;
    NPaper *paper;
    int lineIndex;
    int slotIndex;

private:
    NLineSlot *sourceColumn();
    void copySettings(NLineSlot *source);
};

} // namespace NObjects
