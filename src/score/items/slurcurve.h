#pragma once

#include <QGraphicsPathItem>

namespace NObjects {

// A slur's curve on one line: a filled crescent drawn with a thin pen of
// round joins. Its bounds are those of the crescent's control points
// widened by half the pen, which hold all it paints: the scene asks every
// item's bounds, and stroking each curve to find them costs more than
// laying the curve out.
class SlurCurve : public QGraphicsPathItem
{
public:
    explicit SlurCurve(QGraphicsItem *parent);

    QRectF boundingRect() const override;
};

} // namespace NObjects
