#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;

// Switches the score flow. Only the value changes: it takes effect where
// it is read, without a new layout.
class NCmdChangeScoreFlowType : public QUndoCommand
{
public:
    NCmdChangeScoreFlowType(NPaper *paper, int flow);
    ~NCmdChangeScoreFlowType() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    int oldFlow;
    int newFlow;
};

} // namespace NObjects
