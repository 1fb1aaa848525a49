#include "score/items/curvestrip.h"

#include <QPainterPath>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qreal tiny = 1e-12;
// Near enough to an x in page units: far below what is drawn.
constexpr qreal close = 1e-9;

// The y range met so far.
struct Span
{
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = std::numeric_limits<qreal>::lowest();
    bool met = false;
    void take(qreal y)
    {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        met = true;
    }
};

qreal cubicAt(qreal p0, qreal p1, qreal p2, qreal p3, qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// The parameters in (0, 1) where a cubic coordinate turns, in order.
int turns(qreal p0, qreal p1, qreal p2, qreal p3, qreal *roots)
{
    // The derivative over three, a quadratic in t.
    const qreal a = p1 - p0;
    const qreal b = p2 - p1;
    const qreal c = p3 - p2;
    const qreal qa = a - 2 * b + c;
    const qreal qb = 2 * (b - a);
    const qreal qc = a;
    qreal found[2];
    int count = 0;
    if (std::fabs(qa) < tiny) {
        if (std::fabs(qb) >= tiny)
            found[count++] = -qc / qb;
    } else {
        const qreal discriminant = qb * qb - 4 * qa * qc;
        if (discriminant >= 0) {
            const qreal root = std::sqrt(discriminant);
            found[count++] = (-qb - root) / (2 * qa);
            found[count++] = (-qb + root) / (2 * qa);
        }
    }
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (found[i] > 0 && found[i] < 1)
            roots[kept++] = found[i];
    if (kept == 2 && roots[0] > roots[1])
        std::swap(roots[0], roots[1]);
    return kept;
}

// Where a coordinate that runs one way from lo to hi reaches x: Newton's
// steps from where a straight line would cross, within a bracket that a
// step leaving it halves instead. The coordinate in power form: a third of
// the operations of the Bernstein form at each step, and as near, to far
// below the tolerance.
qreal reach(const CurveStrip::Power &p, qreal lo, qreal hi, qreal x)
{
    qreal below = p.at(lo) - x;
    const qreal above = p.at(hi) - x;
    qreal t = below != above ? lo + (hi - lo) * below / (below - above) : (lo + hi) / 2;
    for (int i = 0; i < 100 && hi - lo > tiny; ++i) {
        const qreal off = p.at(t) - x;
        if (std::fabs(off) < close)
            break;
        if ((off < 0) == (below < 0)) {
            lo = t;
            below = off;
        } else {
            hi = t;
        }
        const qreal slope = p.slope(t);
        const qreal next = slope != 0 ? t - off / slope : lo;
        t = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    return t;
}

// Which of the heights over a strip are wanted: both, or only the least or
// only the greatest y.
enum class Wanted { Both, Least, Greatest };

void takeCubic(const CurveStrip::Cubic &cubic, qreal left, qreal right, Span &span,
               Wanted wanted = Wanted::Both)
{
    const qreal *ys = cubic.ys;
    for (int i = 0; i < cubic.pieces; ++i) {
        const qreal from = cubic.cuts[i];
        const qreal to = cubic.cuts[i + 1];
        const qreal xFrom = cubic.cutX[i];
        const qreal xTo = cubic.cutX[i + 1];
        if (std::max(xFrom, xTo) < left || std::min(xFrom, xTo) > right)
            continue;
        // The part of the piece within the strip.
        const bool rising = xTo >= xFrom;
        const qreal enter = rising ? left : right;
        const qreal leave = rising ? right : left;
        // Where y runs one way over the strip, the one height wanted stands
        // at one end of it, and the other end is not sought.
        bool atStart = true;
        bool atEnd = true;
        if (wanted != Wanted::Both) {
            const qreal lowX = std::max(left, std::min(xFrom, xTo));
            const qreal highX = std::min(right, std::max(xFrom, xTo));
            qreal before = from;
            qreal after = to;
            bool turnsOver = false;
            for (int k = 0; k < cubic.yCount && !turnsOver; ++k) {
                const qreal turn = cubic.yTurns[k];
                if (turn <= from || turn >= to)
                    continue;
                const qreal x = cubic.yTurnX[k];
                turnsOver = x > lowX && x < highX;
                if (rising ? x <= lowX : x >= highX)
                    before = std::max(before, turn);
                else
                    after = std::min(after, turn);
            }
            if (!turnsOver) {
                const bool yRises =
                    cubicAt(ys[0], ys[1], ys[2], ys[3], after) >= cubicAt(ys[0], ys[1], ys[2], ys[3], before);
                atEnd = yRises == (wanted == Wanted::Greatest);
                atStart = !atEnd;
            }
        }
        const qreal start = !atStart                                   ? from
                            : (rising ? xFrom < enter : xFrom > enter) ? reach(cubic.xPower, from, to, enter)
                                                                       : from;
        const qreal end = !atEnd                                 ? to
                          : (rising ? xTo > leave : xTo < leave) ? reach(cubic.xPower, from, to, leave)
                                                                 : to;
        if (atStart)
            span.take(cubicAt(ys[0], ys[1], ys[2], ys[3], start));
        if (atEnd)
            span.take(cubicAt(ys[0], ys[1], ys[2], ys[3], end));
        if (atStart && atEnd)
            for (int k = 0; k < cubic.yCount; ++k)
                if (cubic.yTurns[k] > start && cubic.yTurns[k] < end)
                    span.take(cubicAt(ys[0], ys[1], ys[2], ys[3], cubic.yTurns[k]));
    }
}

void takeLine(const QPointF &from, const QPointF &to, qreal left, qreal right, Span &span)
{
    if (std::max(from.x(), to.x()) < left || std::min(from.x(), to.x()) > right)
        return;
    const qreal dx = to.x() - from.x();
    if (std::fabs(dx) < tiny) {
        span.take(from.y());
        span.take(to.y());
        return;
    }
    auto yAt = [&](qreal x) { return from.y() + (to.y() - from.y()) * (x - from.x()) / dx; };
    span.take(from.x() < left || from.x() > right ? yAt(from.x() < left ? left : right) : from.y());
    span.take(to.x() < left || to.x() > right ? yAt(to.x() < left ? left : right) : to.y());
}

} // namespace

bool CurveStrip::extent(const QPainterPath &outline, qreal left, qreal right, qreal *top, qreal *bottom)
{
    // A strip of no width holds no area of the outline.
    if (!(right > left))
        return false;
    Span span;
    QPointF start;
    QPointF current;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element element = outline.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            // The outline is filled: each subpath closes on its start.
            if (i > 0)
                takeLine(current, start, left, right, span);
            start = current = element;
            break;
        case QPainterPath::LineToElement:
            takeLine(current, element, left, right, span);
            current = element;
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= outline.elementCount())
                return false;
            const QPointF points[4] = {current, element, outline.elementAt(i + 1), outline.elementAt(i + 2)};
            takeCubic(prepared(points), left, right, span);
            current = points[3];
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    takeLine(current, start, left, right, span);
    if (!span.met)
        return false;
    *top = span.top;
    *bottom = span.bottom;
    return true;
}

CurveStrip::Cubic CurveStrip::prepared(const QPointF *points)
{
    Cubic cubic;
    for (int k = 0; k < 4; ++k) {
        cubic.xs[k] = points[k].x();
        cubic.ys[k] = points[k].y();
    }
    const qreal *xs = cubic.xs;
    // Pieces on which x runs one way.
    cubic.cuts[0] = 0;
    const int count = turns(xs[0], xs[1], xs[2], xs[3], cubic.cuts + 1);
    cubic.cuts[count + 1] = 1;
    cubic.pieces = count + 1;
    for (int i = 0; i <= cubic.pieces; ++i)
        cubic.cutX[i] = cubicAt(xs[0], xs[1], xs[2], xs[3], cubic.cuts[i]);
    cubic.xPower = {xs[3] - xs[0] + 3 * (xs[1] - xs[2]), 3 * (xs[0] - 2 * xs[1] + xs[2]), 3 * (xs[1] - xs[0]),
                    xs[0]};
    cubic.yCount = turns(cubic.ys[0], cubic.ys[1], cubic.ys[2], cubic.ys[3], cubic.yTurns);
    for (int k = 0; k < cubic.yCount; ++k)
        cubic.yTurnX[k] = cubicAt(xs[0], xs[1], xs[2], xs[3], cubic.yTurns[k]);
    return cubic;
}

bool CurveStrip::cubicReach(const Cubic &cubic, qreal left, qreal right, bool downward, qreal *reach)
{
    if (!(right > left))
        return false;
    Span span;
    takeCubic(cubic, left, right, span, downward ? Wanted::Greatest : Wanted::Least);
    if (!span.met)
        return false;
    *reach = downward ? span.bottom : span.top;
    return true;
}
