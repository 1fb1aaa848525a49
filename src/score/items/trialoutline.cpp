#include "score/items/trialoutline.h"

#include "score/items/nslur.h"

namespace NObjects {

TrialOutline::TrialOutline(const QPointF &start, const QPointF &c1, const QPointF &c2, const QPointF &end,
                           float thickness)
    : inner{start, c1, c2, end}, outer{end, NSlur::outerArm(end, c2, thickness),
                                       NSlur::outerArm(start, c1, thickness), start},
      thickness(thickness)
{
}

bool TrialOutline::meets(const QRectF &rect, bool below)
{
    if (!band().mayReach(rect))
        return false;
    // Qt tests curves to within a thousandth of a unit; a hundredth
    // either way of the rect settles its answer. Apart: nothing of the
    // outline over the rect's width widened so comes within that of its
    // height. Within: where each curve runs one way in x, the outline
    // over a width is one piece between them at each x, so an extent
    // reaching that far into the rect's height over its width narrowed
    // so is a part of the outline inside the rect.
    constexpr qreal hair = 0.01;
    const QRectF r = rect.normalized();
    if (overlapOver(r, r.left() - hair, r.right() + hair, below, -hair))
        return false;
    if (runsOneWay() && !overlapOver(r, r.left() + hair, r.right() - hair, below, hair))
        return true;
    return path().intersects(rect);
}

bool TrialOutline::reachesInto(const QRectF &rect, bool below)
{
    return !overlapOver(rect, rect.left(), rect.right(), below, touch);
}

const CurveBand &TrialOutline::band()
{
    if (!banded) {
        near.addCubic(inner[0], inner[1], inner[2], inner[3]);
        near.addCubic(outer[0], outer[1], outer[2], outer[3]);
        banded = true;
    }
    return near;
}

const QPainterPath &TrialOutline::path()
{
    if (made.isEmpty())
        made = NSlur::outline(inner[0], inner[1], inner[2], inner[3], thickness);
    return made;
}

void TrialOutline::measure()
{
    if (measured)
        return;
    innerCurve = CurveStrip::prepared(inner);
    outerCurve = CurveStrip::prepared(outer);
    measured = true;
}

bool TrialOutline::runsOneWay()
{
    measure();
    return innerCurve.pieces == 1 && outerCurve.pieces == 1;
}

// The side toward the chords is measured first: a curve standing beyond a
// rect's edge by more than `most` (a slur's end chords, which it touches,
// mostly) overlaps it by less than that whatever its other side does.
bool TrialOutline::overlapOver(const QRectF &rect, qreal left, qreal right, bool below, qreal most)
{
    measure();
    qreal facing = 0;
    if (!reachOver(left, right, !below, &facing))
        return true;
    if (below ? rect.bottom() - facing <= most : facing - rect.top() <= most)
        return true;
    qreal away = 0;
    reachOver(left, right, below, &away);
    const qreal top = below ? facing : away;
    const qreal bottom = below ? away : facing;
    return !(qMin(bottom, rect.bottom()) - qMax(top, rect.top()) > most);
}

bool TrialOutline::reachOver(qreal left, qreal right, bool downward, qreal *reach)
{
    qreal innerReach = 0;
    qreal outerReach = 0;
    const bool innerMet = CurveStrip::cubicReach(innerCurve, left, right, downward, &innerReach);
    const bool outerMet = CurveStrip::cubicReach(outerCurve, left, right, downward, &outerReach);
    if (!innerMet && !outerMet)
        return false;
    *reach = !outerMet   ? innerReach
             : !innerMet ? outerReach
             : downward  ? qMax(innerReach, outerReach)
                         : qMin(innerReach, outerReach);
    return true;
}

} // namespace NObjects
