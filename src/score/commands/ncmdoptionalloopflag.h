#pragma once

#include <QUndoCommand>

namespace NObjects {

class NLineSlot;

// Marks or unmarks a column as part of a run that may be played or
// skipped, adjusting the neighbour that ends or starts the run.
class NCmdOptionalLoopFlag : public QUndoCommand
{
public:
    NCmdOptionalLoopFlag(NLineSlot *column, NLineSlot *previous, NLineSlot *next, int mode, int markedCount);
    ~NCmdOptionalLoopFlag() override;

    void undo() override;
    void redo() override;

    NLineSlot *column;
    NLineSlot *previous;
    NLineSlot *next;
    int mode;
    int markedCount;

private:
    // The marks one direction writes: the column's and, unless null, the
    // neighbour's; false when the mode and count write nothing.
    struct Marks
    {
        int own = -1;
        NLineSlot *neighbour = nullptr;
        int neighbours = -1;
    };
    bool marksFor(bool forward, Marks &marks) const;
    void apply(bool forward);
};

} // namespace NObjects
