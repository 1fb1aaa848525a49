#include "score/items/curveband.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal slack = CurveBand::slack;
// The spans of each cubic's parameter its polyline takes: finer keeps the
// band closer to the curve, and costs more to make and to ask.
constexpr int pieces = 16;

} // namespace

void CurveBand::addCubic(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3)
{
    // A cubic's second derivative is 6 times a blend of its two second
    // differences; over a span h of the parameter the curve strays from the
    // chord of the span by at most h * h / 8 of it.
    const QPointF bend1 = p0 - 2 * p1 + p2;
    const QPointF bend2 = p1 - 2 * p2 + p3;
    const qreal share = 6 / (8.0 * pieces * pieces);
    Cubic cubic;
    cubic.first = points.size();
    cubic.strayX = share * std::max(std::fabs(bend1.x()), std::fabs(bend2.x())) + slack;
    cubic.strayY = share * std::max(std::fabs(bend1.y()), std::fabs(bend2.y())) + slack;
    // Control points in order of x make a curve in order of x.
    cubic.rising = p0.x() <= p1.x() && p1.x() <= p2.x() && p2.x() <= p3.x();
    cubic.falling = p0.x() >= p1.x() && p1.x() >= p2.x() && p2.x() >= p3.x();
    // The points by forward differences of the cubic's power form: three
    // sums a point instead of the cubic worked out at each. They stray from
    // the curve by rounding, a few millionths of a millionth, far within
    // the slack.
    const QPointF a = p3 - p0 + 3 * (p1 - p2);
    const QPointF b = 3 * (p0 - 2 * p1 + p2);
    const QPointF c = 3 * (p1 - p0);
    constexpr qreal h = 1.0 / pieces;
    QPointF step = ((a * h + b) * h + c) * h;
    QPointF change = (6 * a * h + 2 * b) * h * h;
    const QPointF changeOfChange = 6 * a * h * h * h;
    points.resize(cubic.first + pieces + 1);
    QPointF *at = points.data() + cubic.first;
    QPointF point = p0;
    at[0] = p0;
    for (int i = 1; i < pieces; ++i) {
        point += step;
        step += change;
        change += changeOfChange;
        at[i] = point;
    }
    at[pieces] = p3;
    cubics.append(cubic);
}

bool CurveBand::spanOf(const Cubic &cubic, qreal left, qreal right, qreal *top, qreal *bottom) const
{
    // A point of the curve over the strip stands within the strays of a
    // point of its polyline, whose x is then within the strip widened.
    const qreal wideLeft = left - cubic.strayX;
    const qreal wideRight = right + cubic.strayX;
    const QPointF *first = points.constData() + cubic.first;
    const QPointF *last = first + pieces;
    // A polyline in order of x is met by the strip from one segment on.
    const QPointF *from = first;
    if (cubic.rising)
        from = std::max(first, std::lower_bound(first, last + 1, wideLeft, [](const QPointF &p, qreal x) {
                                   return p.x() < x;
                               }) - 1);
    else if (cubic.falling)
        from = std::max(first, std::lower_bound(first, last + 1, wideRight, [](const QPointF &p, qreal x) {
                                   return p.x() > x;
                               }) - 1);
    bool met = false;
    qreal low = 0;
    qreal high = 0;
    for (const QPointF *a = from; a < last; ++a) {
        const QPointF &b = a[1];
        const qreal segmentLeft = std::min(a->x(), b.x());
        const qreal segmentRight = std::max(a->x(), b.x());
        if (segmentRight < wideLeft || segmentLeft > wideRight) {
            // Past the strip along a polyline in order of x: no more of it.
            if ((cubic.rising && a->x() > wideRight) || (cubic.falling && a->x() < wideLeft))
                break;
            continue;
        }
        // The part of the segment over the widened strip; one standing
        // upright is taken whole.
        qreal y1 = a->y();
        qreal y2 = b.y();
        const qreal dx = b.x() - a->x();
        if (std::fabs(dx) > slack) {
            const qreal slope = (b.y() - a->y()) / dx;
            y1 = a->y() + slope * (std::max(segmentLeft, wideLeft) - a->x());
            y2 = a->y() + slope * (std::min(segmentRight, wideRight) - a->x());
        }
        low = met ? std::min({low, y1, y2}) : std::min(y1, y2);
        high = met ? std::max({high, y1, y2}) : std::max(y1, y2);
        met = true;
    }
    if (met) {
        *top = low - cubic.strayY;
        *bottom = high + cubic.strayY;
    }
    return met;
}

bool CurveBand::mayReach(const QRectF &rect) const
{
    const QRectF r = rect.normalized();
    qreal top = 0;
    qreal bottom = 0;
    // What the outline encloses over the strip lies between the band's top
    // and bottom there: a point inside it has outline above and below it.
    return spanOver(r.left(), r.right(), &top, &bottom) &&
           std::min(bottom, r.bottom()) - std::max(top, r.top()) > -slack;
}

bool CurveBand::spanOver(qreal left, qreal right, qreal *top, qreal *bottom) const
{
    bool met = false;
    for (const Cubic &cubic : cubics) {
        qreal low = 0;
        qreal high = 0;
        if (!spanOf(cubic, left, right, &low, &high))
            continue;
        *top = met ? std::min(*top, low) : low;
        *bottom = met ? std::max(*bottom, high) : high;
        met = true;
    }
    return met;
}

qreal CurveBand::clearance(const QRectF &rect, qreal reach) const
{
    const QRectF r = rect.normalized();
    qreal above = reach;
    qreal below = reach;
    bool anyAbove = false;
    bool anyBelow = false;
    for (const Cubic &cubic : cubics) {
        qreal low = 0;
        qreal high = 0;
        if (!spanOf(cubic, r.left() - reach, r.right() + reach, &low, &high))
            continue;
        if (high < r.top()) {
            anyAbove = true;
            above = std::min(above, r.top() - high);
        } else if (low > r.bottom()) {
            anyBelow = true;
            below = std::min(below, low - r.bottom());
        } else {
            return 0;
        }
    }
    if (anyAbove && anyBelow)
        return 0;
    return std::max(0.0, std::min(above, below) - slack);
}
