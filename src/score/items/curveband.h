#pragma once

#include <QPointF>
#include <QRectF>
#include <QVarLengthArray>

// A closed outline of cubic curves as a polyline through points at equal
// spans of each curve's parameter, with how far each curve may stray from
// it in x and in y (bounds of its second derivatives over a span). What the outline
// covers over a strip lies within the polyline's heights there, widened by
// that: asking whether it may reach a rect costs a look at a few segments,
// and only a rect close to the curve needs the curve measured (a slur tries
// its outline against every chord of its line at each step of its
// shaping).
class CurveBand
{
public:
    // How far beyond its curve the band reaches for rounding: far beyond the
    // rounding of the curve's points in page units, far below anything drawn.
    static constexpr qreal slack = 1e-3;

    // The cubics in order around the outline, each from where the last ended.
    void addCubic(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3);

    // False only when no point of the outline, nor of what it encloses,
    // stands over the rect's width at a height within reach of the rect's:
    // the outline then neither meets the rect nor covers any of its height
    // over its width.
    bool mayReach(const QRectF &rect) const;

    // The heights the band spans over a strip from left to right, within
    // which lies what the outline covers there; false when the band does
    // not stand over it, and so no point of the outline either.
    bool spanOver(qreal left, qreal right, qreal *top, qreal *bottom) const;

    // How far every point of the outline may move, each by at most that,
    // before the outline can reach into the rect's height over its width:
    // the least height between the rect and the band over its width widened
    // by `reach`, all of which stands on one side of it, and never more than
    // `reach`. 0 when the band meets the rect's height or stands on both
    // sides of it.
    qreal clearance(const QRectF &rect, qreal reach) const;

private:
    struct Cubic
    {
        int first;    // its first point in points
        qreal strayX; // how far the curve strays from its polyline in x
        qreal strayY; // and in y
        bool rising;  // x never falls along it (its polyline is in order of x)
        bool falling; // x never rises along it
    };
    // The heights the band around one cubic spans over a strip.
    bool spanOf(const Cubic &cubic, qreal left, qreal right, qreal *top, qreal *bottom) const;

    QVarLengthArray<Cubic, 2> cubics;
    QVarLengthArray<QPointF, 34> points;
};
