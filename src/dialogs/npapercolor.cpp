/*
 * Draws a rectangle in the current colour and emits a signal on mouse release; setColor() stores a
 * new colour and asks for a repaint, which assigning the public field alone would not do.
 */
#include "dialogs/npapercolor.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

NPaperColor::NPaperColor() : QObject(nullptr), QGraphicsItem(nullptr) {}

void NPaperColor::setColor(const QColor &newColor)
{
    color = newColor;
    update();
}

QRectF NPaperColor::boundingRect() const
{
    return QRectF(0, 0, 102, 26);
}

void NPaperColor::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Without an outline the fill stays exactly inside boundingRect().
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(color, Qt::SolidPattern));
    painter->drawRect(boundingRect());
}

void NPaperColor::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void NPaperColor::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    emit colorClicked();
}
