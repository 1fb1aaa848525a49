#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "score/items/curveband.h"
#include "score/items/curvestrip.h"

namespace NObjects {

// The closed outline a slur is tried with while it is shaped: its inner
// curve and its outer one back to the start. The band around it answers for
// most chords, and is made only when asked; the curves are measured over a
// chord the band cannot settle, and the path is made only for a chord
// within a hair of the outline, where Qt's own test decides.
class TrialOutline
{
public:
    TrialOutline(const QPointF &start, const QPointF &c1, const QPointF &c2, const QPointF &end,
                 float thickness);

    // Whether the outline, or what it encloses, meets the rect, as Qt finds.
    // `below`: the curve stands below the chords' rects.
    bool meets(const QRectF &rect, bool below);

    // The crescent over a rect's width reaching into its height: an overlap,
    // not a touch. A curve ends on its end chord's edge, so the rounding of
    // that meeting is a touch too, not an answer that flips with it.
    bool reachesInto(const QRectF &rect, bool below);
    static constexpr qreal touch = 0.001;

    const CurveBand &band();

private:
    const QPainterPath &path();
    void measure();
    bool runsOneWay();
    // Whether the overlap of the rect's height and the heights both curves
    // reach over the strip from left to right is at most `most` (or the
    // curves stand nowhere over the strip).
    bool overlapOver(const QRectF &rect, qreal left, qreal right, bool below, qreal most);
    // How far both curves reach over the strip, downward or upward.
    bool reachOver(qreal left, qreal right, bool downward, qreal *reach);

    CurveBand near;
    QPointF inner[4];
    QPointF outer[4];
    float thickness;
    bool banded = false;
    bool measured = false;
    CurveStrip::Cubic innerCurve;
    CurveStrip::Cubic outerCurve;
    QPainterPath made;
};

} // namespace NObjects
