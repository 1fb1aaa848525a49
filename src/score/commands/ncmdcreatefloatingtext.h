#pragma once

#include <QPointF>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NSyllable;

// A new floating text on the page at a position, given the keyboard focus.
class NCmdCreateFloatingText : public QUndoCommand
{
public:
    NCmdCreateFloatingText(NPaper *paper, const QPointF &position);
    ~NCmdCreateFloatingText() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NSyllable *item;
    QPointF position;
};

} // namespace NObjects
