/*
 * Draws a list cell entirely by itself, without calling the base class, so icons, check marks and
 * focus frames do not appear.
 */
#include "archive/mydelegate.h"

#include <QPainter>

void MyDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->fillRect(option.rect,
                      option.state & QStyle::State_Selected ? QColor(220, 220, 220) : QColor(250, 250, 250));
    painter->setPen(Qt::black);
    // The text keeps 8 pixels from both sides, while fill and line span the full width.
    painter->drawText(option.rect.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString());
    painter->restore();
    painter->save();
    painter->setPen(QColor(200, 200, 200));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
