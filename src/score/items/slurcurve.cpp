#include "score/items/slurcurve.h"

#include <QPainterPath>
#include <QPen>

namespace NObjects {

SlurCurve::SlurCurve(QGraphicsItem *parent) : QGraphicsPathItem(parent) {}

QRectF SlurCurve::boundingRect() const
{
    // A round-joined pen along a closed outline paints within half its width
    // of the outline, and the outline within its control points.
    const QPen drawn = pen();
    const qreal half = drawn.style() == Qt::NoPen ? 0.0 : drawn.widthF() / 2;
    return path().controlPointRect().adjusted(-half, -half, half, half);
}

} // namespace NObjects
