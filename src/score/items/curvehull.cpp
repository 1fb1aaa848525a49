#include "score/items/curvehull.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int piecesPerCubic = 8;
// Far beyond the rounding of the curve's points in page units, far below
// anything drawn.
constexpr qreal slack = 1e-3;

} // namespace

void CurveHull::addCubic(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3)
{
    // Cuts off one piece at a time: the rest after a cut at t is again a
    // cubic, cut next at the share of it the following piece takes.
    QPointF rest[4] = {p0, p1, p2, p3};
    for (int piece = 0; piece < piecesPerCubic - 1; ++piece) {
        const qreal t = 1.0 / (piecesPerCubic - piece);
        const QPointF a = rest[0] + (rest[1] - rest[0]) * t;
        const QPointF b = rest[1] + (rest[2] - rest[1]) * t;
        const QPointF c = rest[2] + (rest[3] - rest[2]) * t;
        const QPointF ab = a + (b - a) * t;
        const QPointF bc = b + (c - b) * t;
        const QPointF cut = ab + (bc - ab) * t;
        addPiece(rest[0], a, ab, cut);
        rest[0] = cut;
        rest[1] = bc;
        rest[2] = c;
    }
    addPiece(rest[0], rest[1], rest[2], rest[3]);
}

void CurveHull::addPiece(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3)
{
    boxes.append({std::min({p0.x(), p1.x(), p2.x(), p3.x()}), std::max({p0.x(), p1.x(), p2.x(), p3.x()}),
                  std::min({p0.y(), p1.y(), p2.y(), p3.y()}), std::max({p0.y(), p1.y(), p2.y(), p3.y()})});
}

bool CurveHull::mayReach(const QRectF &rect) const
{
    const QRectF r = rect.normalized();
    const qreal left = r.left() - slack;
    const qreal right = r.right() + slack;
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = std::numeric_limits<qreal>::lowest();
    for (const Box &box : boxes) {
        if (box.right < left || box.left > right)
            continue;
        top = std::min(top, box.top);
        bottom = std::max(bottom, box.bottom);
    }
    // What the outline encloses over the strip lies between the boxes' top
    // and bottom there: a point inside it has outline above and below it.
    return std::min(bottom, r.bottom()) - std::max(top, r.top()) > -slack;
}
