#include "score/items/slurcurve.h"

#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "score/items/curvestrip.h"

namespace NObjects {

namespace {

// Far beyond the rounding of the curve's points in page units.
constexpr qreal slack = 1e-3;

} // namespace

SlurCurve::SlurCurve(QGraphicsItem *parent) : QGraphicsPathItem(parent) {}

QRectF SlurCurve::boundingRect() const
{
    // A round-joined pen along a closed outline paints within half its width
    // of the outline, and the outline within its control points.
    const QPen drawn = pen();
    const qreal half = drawn.style() == Qt::NoPen ? 0.0 : drawn.widthF() / 2;
    return path().controlPointRect().adjusted(-half, -half, half, half);
}

void SlurCurve::setOutline(const QPainterPath &outline)
{
    setPath(outline);
    cubics.clear();
    const int count = outline.elementCount();
    bool crescent = count >= 4 && outline.elementAt(0).isMoveTo();
    for (int i = 1; crescent && i < count; i += 3) {
        crescent = i + 2 < count && outline.elementAt(i).isCurveTo();
        if (!crescent)
            break;
        QPointF points[4];
        for (int k = 0; k < 4; ++k)
            points[k] = outline.elementAt(i - 1 + k);
        Cubic cubic;
        cubic.measured = CurveStrip::prepared(points);
        cubic.band.addCubic(points[0], points[1], points[2], points[3]);
        cubics.append(cubic);
    }
    if (!crescent || QPointF(outline.elementAt(count - 1)) != QPointF(outline.elementAt(0)))
        cubics.clear();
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
        const Cubic &cubic = cubics.at(i);
        qreal top = 0;
        qreal bottom = 0;
        if (met && (!cubic.band.spanOver(left, right, &top, &bottom) ||
                    (downward ? bottom + slack < best : top - slack > best)))
            continue;
        qreal found = 0;
        if (!CurveStrip::cubicReach(cubic.measured, left, right, downward, &found))
            continue;
        best = !met ? found : downward ? std::max(best, found) : std::min(best, found);
        met = true;
    }
    if (met)
        *reach = best;
    return met;
}

} // namespace NObjects
