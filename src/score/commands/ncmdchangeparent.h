#pragma once

#include <QPointF>
#include <QUndoCommand>

class QGraphicsItem;

namespace NObjects {

class NPaper;

// Hangs an item on another item, keeping its place on the page.
class NCmdChangeParent : public QUndoCommand
{
public:
    NCmdChangeParent(NPaper *paper, QGraphicsItem *item, QGraphicsItem *newParent);
    ~NCmdChangeParent() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    QGraphicsItem *item;
    QPointF oldPosition;
    QPointF newPosition;
    QGraphicsItem *oldParent;
    QGraphicsItem *newParent;
};

} // namespace NObjects
