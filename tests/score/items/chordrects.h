#pragma once

#include <QPainterPath>
#include <QRandomGenerator>
#include <QRectF>

// Chord-sized rects to try a slur's outline with: anywhere around it, or
// hugging a point of it from above or below, `gap` away from it (a gap
// below 0 crosses into it).
namespace ChordRects {

inline QSizeF size(QRandomGenerator &random)
{
    return QSizeF(1 + random.bounded(15.0), 1 + random.bounded(40.0));
}

inline QRectF around(QRandomGenerator &random, const QRectF &bounds)
{
    const QSizeF chord = size(random);
    return QRectF(QPointF(bounds.left() - 20 + random.bounded(bounds.width() + 40),
                          bounds.top() - 20 + random.bounded(bounds.height() + 40)),
                  chord);
}

inline QRectF hugging(QRandomGenerator &random, const QPainterPath &outline, bool fromAbove, qreal gap)
{
    const QSizeF chord = size(random);
    const QPointF on = outline.pointAtPercent(random.generateDouble());
    const qreal top = fromAbove ? on.y() - gap - chord.height() : on.y() + gap;
    return QRectF(QPointF(on.x() - chord.width() / 2, top), chord);
}

} // namespace ChordRects
