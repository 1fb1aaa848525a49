#pragma once

#include <QtGlobal>

class QPainterPath;

// The vertical extent of what a closed outline of lines and cubic curves
// (a slur's crescent) covers between two x positions: that of the outline
// clipped by the strip, worked out from its curves without building the
// clipped path (a chord under many slurs asks it of each).
class CurveStrip
{
public:
    // False when the outline has no point between left and right.
    static bool extent(const QPainterPath &outline, qreal left, qreal right, qreal *top, qreal *bottom);
};
