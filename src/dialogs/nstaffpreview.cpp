/*
 * Draws a staff over shaded bands, one band for each level from min to max, with the highest at
 * the top. Each setter stores its value and calls refresh(), which recomputes the size and
 * recentres the view.
 */
#include "dialogs/nstaffpreview.h"

#include <QGraphicsView>
#include <QPainter>

NStaffPreview::NStaffPreview(QGraphicsView *view) : QObject(nullptr), QGraphicsItem(nullptr), view(view) {}

void NStaffPreview::setLines(int value)
{
    lines = value;
    refresh();
}

void NStaffPreview::setBlack(int value)
{
    black = value;
    refresh();
}

void NStaffPreview::setMax(int value)
{
    max = value;
    refresh();
}

void NStaffPreview::setMin(int value)
{
    min = value;
    refresh();
}

void NStaffPreview::refresh()
{
    width = view ? float(view->width() - 8) : 330;
    height = float(max - min) * 4;
    prepareGeometryChange();
    update();
    if (view)
        view->centerOn(this);
}

QRectF NStaffPreview::boundingRect() const
{
    // Bands are 4 high and centred on their level, so the outer two reach 2 beyond the height at
    // either end.
    return QRectF(0, -2, width, height + 4);
}

qreal NStaffPreview::lineWidth(int line) const
{
    return line > 0 && black > 0 && line % black != 0 ? 0.5 : 1.25;
}

void NStaffPreview::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(Qt::NoPen);
    for (int level = min; level <= max; ++level) {
        // The spaces' levels (odd) come out darker than the lines'.
        painter->setBrush(QColor(0, 0, 0, level % 2 != 0 ? 25 : 10));
        painter->drawRect(QRectF(0, (max - level) * 4 - 2, width, 4));
    }
    painter->setBrush(Qt::NoBrush);
    for (int i = 0; i < lines; ++i) {
        QPen pen;
        pen.setCapStyle(Qt::RoundCap);
        pen.setColor(i == 0 ? QColor(10, 90, 10) : QColor(Qt::black));
        pen.setWidthF(lineWidth(i));
        painter->setPen(pen);
        const qreal y = (max - 2 * i) * 4;
        painter->drawLine(QPointF(0, y), QPointF(width - 0.625, y));
    }
}
