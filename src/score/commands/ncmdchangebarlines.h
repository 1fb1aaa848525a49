#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NLineSlot;

// Sets the opening and closing bar lines of a column.
class NCmdChangeBarLines : public QUndoCommand
{
public:
    NCmdChangeBarLines(NPaper *paper, NLineSlot *column, int opening, int closing);
    ~NCmdChangeBarLines() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NLineSlot *column;
    int newOpening;
    int newClosing;
    int oldOpening;
    int oldClosing;
};

} // namespace NObjects
