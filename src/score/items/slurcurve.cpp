#include "score/items/slurcurve.h"

#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "score/items/curvestrip.h"

namespace NObjects {

SlurCurve::SlurCurve(QGraphicsItem *parent) : QGraphicsPathItem(parent) {}

QRectF SlurCurve::boundingRect() const
{
    return bounds;
}

void SlurCurve::setOutline(const QPainterPath &outline)
{
    // A round-joined pen along a closed outline paints within half its width
    // of the outline, and the outline within its control points.
    const QPen drawn = pen();
    const qreal half = drawn.style() == Qt::NoPen ? 0.0 : drawn.widthF() / 2;
    prepareGeometryChange();
    bounds = outline.controlPointRect().adjusted(-half, -half, half, half);
    setPath(outline);
    cubics.clear();
    bands.clear();
    const int count = outline.elementCount();
    bool crescent = count >= 4 && outline.elementAt(0).isMoveTo();
    QVarLengthArray<QPointF, 8> points;
    for (int i = 1; crescent && i < count; i += 3) {
        crescent = i + 2 < count && outline.elementAt(i).isCurveTo();
        if (!crescent)
            break;
        for (int k = points.isEmpty() ? 0 : 1; k < 4; ++k)
            points.append(outline.elementAt(i - 1 + k));
        cubics.append(CurveStrip::prepared(points.constData() + points.size() - 4));
    }
    if (!crescent || QPointF(outline.elementAt(count - 1)) != QPointF(outline.elementAt(0))) {
        cubics.clear();
        return;
    }
    for (int i = 0; i + 1 < cubics.size(); ++i) {
        const QPointF *at = points.constData() + 3 * i;
        bands.append(CurveBand());
        bands.last().addCubic(at[0], at[1], at[2], at[3]);
    }
}

bool SlurCurve::reachOver(qreal left, qreal right, bool downward, qreal *reach) const
{
    if (cubics.isEmpty()) {
        qreal top = 0;
        qreal bottom = 0;
        if (!CurveStrip::extent(path(), left, right, &top, &bottom))
            return false;
        *reach = downward ? bottom : top;
        return true;
    }
    // The outer edge of a crescent is its last curve: measured first, it
    // mostly reaches furthest, and a curve whose band falls short of what
    // was measured cannot reach further.
    bool met = false;
    qreal best = 0;
    for (int i = cubics.size() - 1; i >= 0; --i) {
        qreal top = 0;
        qreal bottom = 0;
        if (met && (!bands.at(i).spanOver(left, right, &top, &bottom) ||
                    (downward ? bottom + CurveBand::slack < best : top - CurveBand::slack > best)))
            continue;
        qreal found = 0;
        if (!CurveStrip::cubicReach(cubics.at(i), left, right, downward, &found))
            continue;
        best = !met ? found : downward ? std::max(best, found) : std::min(best, found);
        met = true;
    }
    if (met)
        *reach = best;
    return met;
}

} // namespace NObjects
