#pragma once

#include <QGraphicsItem>
#include <QObject>

namespace NObjects {

class NPaper;

// An articulation (types 0 to 19) or navigation sign (20 to 31) on a slot
// or bar. This version knows its type and placement; its glyph comes with
// the symbol items themselves.
class NSymbol : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NSymbol(NPaper *paper, QGraphicsItem *parent, int type, int voice);

    NPaper *paper;
    int symbolType;

    // Places the symbol in its parent relative to a staff, off the staff lines.
    void placeAt(float width, float x, float y, int topPosition, int bottomLineLevel, int lineCount,
                 bool above, bool centre, bool rightAlign);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace NObjects
