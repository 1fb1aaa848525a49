#pragma once

#include <QtGlobal>

class QPainterPath;
class QPointF;

// The vertical extent of what a closed outline of lines and cubic curves
// (a slur's crescent) covers between two x positions: that of the outline
// clipped by the strip, worked out from its curves without building the
// clipped path (a chord under many slurs asks it of each).
class CurveStrip
{
public:
    // False when the outline has no point between left and right.
    static bool extent(const QPainterPath &outline, qreal left, qreal right, qreal *top, qreal *bottom);

    // A coordinate of a cubic as a * t^3 + b * t^2 + c * t + d.
    struct Power
    {
        qreal a;
        qreal b;
        qreal c;
        qreal d;
        qreal at(qreal t) const { return ((a * t + b) * t + c) * t + d; }
        qreal slope(qreal t) const { return (3 * a * t + 2 * b) * t + c; }
    };
    // A cubic prepared to be measured over many strips: where its
    // coordinates turn, found once.
    struct Cubic
    {
        qreal xs[4];
        qreal ys[4];
        int pieces;      // on which x runs one way, from cuts[i] to cuts[i + 1]
        qreal cuts[4];   // of the parameter
        qreal cutX[4];   // x there
        int yCount;      // where y turns within the cubic
        qreal yTurns[2]; // of the parameter
        qreal yTurnX[2]; // x there
        Power xPower;    // x, for finding where it reaches a strip's edge
    };
    static Cubic prepared(const QPointF *points);
    // How far such a cubic reaches over the strip: its greatest y there,
    // downward, or its least. Where its height runs one way over the strip
    // only the end that reaches further is sought.
    static bool cubicReach(const Cubic &cubic, qreal left, qreal right, bool downward, qreal *reach);
};
