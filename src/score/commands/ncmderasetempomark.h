#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NLineSlot;
class NTempo;

// Takes the tempo mark off a column and parks it.
class NCmdEraseTempoMark : public QUndoCommand
{
public:
    NCmdEraseTempoMark(NPaper *paper, NLineSlot *column, NTempo *mark);
    ~NCmdEraseTempoMark() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NLineSlot *column;
    NTempo *mark;
};

} // namespace NObjects
