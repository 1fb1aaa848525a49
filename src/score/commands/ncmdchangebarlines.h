#pragma once

#include <QUndoCommand>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NLineSlot;

// Sets the opening and closing bar lines of a column.
class NCmdChangeBarLines : public QUndoCommand
{
public:
    NCmdChangeBarLines(NPaper *paper, NLineSlot *column, BarLineType opening, BarLineType closing);
    ~NCmdChangeBarLines() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NLineSlot *column;
    BarLineType newOpening;
    BarLineType newClosing;
    BarLineType oldOpening;
    BarLineType oldClosing;
};

} // namespace NObjects
