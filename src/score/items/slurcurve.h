#pragma once

#include <QGraphicsPathItem>
#include <QVarLengthArray>

#include "score/items/curveband.h"
#include "score/items/curvestrip.h"

namespace NObjects {

// A slur's curve on one line: a filled crescent of cubic curves drawn with
// a thin pen of round joins. Its bounds are those of the crescent's control
// points widened by half the pen, which hold all it paints: the scene asks
// every item's bounds, and stroking each curve to find them costs more than
// laying the curve out. They are worked out once, with the outline (the pen
// is set first): a paint asks them of every curve of a slur, on the page
// shown or not. It keeps a band around its inner curve, so that how
// far it reaches over each chord beneath it is measured on the outer curve
// alone wherever the inner one falls short.
class SlurCurve : public QGraphicsPathItem
{
public:
    explicit SlurCurve(QGraphicsItem *parent);

    QRectF boundingRect() const override;

    // Sets the path, with the pen already set; a crescent is one subpath of
    // cubics back to its start.
    void setOutline(const QPainterPath &outline);

    // How far the curve reaches over the strip from left to right, downward
    // (its greatest y) or upward (its least): what its outline covers there
    // reaches that far. False when no point of it stands over the strip.
    bool reachOver(qreal left, qreal right, bool downward, qreal *reach) const;

private:
    QRectF bounds;
    // Empty when the path is not a crescent of cubics.
    QVarLengthArray<CurveStrip::Cubic, 2> cubics;
    // The band around each cubic but the last, the outer edge, which is
    // measured first and so is never asked whether it may reach further.
    QVarLengthArray<CurveBand, 1> bands;
};

} // namespace NObjects
