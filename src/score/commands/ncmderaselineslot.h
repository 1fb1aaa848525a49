#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NLineSlot;

// Takes a bar column out of the score. Undo puts it back at the same
// ordinal over the whole score, since columns move between lines.
class NCmdEraseLineSlot : public QUndoCommand
{
public:
    NCmdEraseLineSlot(NPaper *paper, NLineSlot *column);
    ~NCmdEraseLineSlot() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NLineSlot *column;
    int ordinal = 0;
};

} // namespace NObjects
