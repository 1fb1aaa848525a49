#pragma once

#include <QPointF>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NSyllable;

// Moves a floating text; the drag has already moved it when this is pushed.
class NCmdMoveFloatingText : public QUndoCommand
{
public:
    NCmdMoveFloatingText(NPaper *paper, NSyllable *item, const QPointF &newPosition,
                         const QPointF &oldPosition);
    ~NCmdMoveFloatingText() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NSyllable *item;
    QPointF newPosition;
    QPointF oldPosition;
};

} // namespace NObjects
