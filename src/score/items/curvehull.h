#pragma once

#include <QPointF>
#include <QRectF>
#include <QVarLengthArray>

// Boxes that hold a closed outline of cubic curves piece by piece: each
// cubic cut in eight, each piece within the box of its own control points.
// Asking whether the outline may reach a rect then costs a look at a few
// boxes, and only a rect near the curve needs the curve measured (a slur
// tries its outline against every chord of its line at each step of its
// shaping).
class CurveHull
{
public:
    // The cubics in order around the outline, each from where the last ended.
    void addCubic(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3);

    // False only when no point of the outline, nor of what it encloses,
    // stands over the rect's width at a height within reach of the rect's:
    // the outline then neither meets the rect nor covers any of its height
    // over its width.
    bool mayReach(const QRectF &rect) const;

private:
    struct Box
    {
        qreal left;
        qreal right;
        qreal top;
        qreal bottom;
    };
    void addPiece(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3);

    QVarLengthArray<Box, 16> boxes;
};
