#pragma once

#include <QString>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NLineSlot;
class NTempo;

// Puts a new tempo mark on a column; a mark the column had is parked
// while the command is done.
class NCmdCreateTempoMark : public QUndoCommand
{
public:
    NCmdCreateTempoMark(NPaper *paper, NLineSlot *column, int noteValue, int dotCount, const QString &text);
    ~NCmdCreateTempoMark() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NLineSlot *column;
    NTempo *mark;
    NTempo *oldMark;
    int noteValue;
    int dotCount;
};

} // namespace NObjects
