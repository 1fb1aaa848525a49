#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

// Comparing what two layouts put on the page, and naming it in a failure:
// places agree within a hundredth of a unit, since items moved with their
// lines pick up rounding and a fault is units away.
namespace PageGeometry {

constexpr qreal tolerance = 0.01;

bool near(qreal a, qreal b);
bool near(const QPointF &a, const QPointF &b);
bool near(const QRectF &a, const QRectF &b);
bool near(const QPolygonF &a, const QPolygonF &b);
// The same elements, each within the tolerance.
bool near(const QPainterPath &a, const QPainterPath &b);

// The y at x of the line through s and e (s's y where the line stands
// upright).
qreal yOnLine(const QPointF &s, const QPointF &e, qreal x);
// The y at x of the cubic from s through c1 and c2 to e, whose x only grows.
qreal yOnCubic(const QPointF &s, const QPointF &c1, const QPointF &c2, const QPointF &e, qreal x);

QString text(qreal value);
QString text(const QPointF &point);
// "(x, y, w x h)".
QString text(const QRectF &rect);
// Where two paths first part: "element 3 (12.0, 40.5) where ... (12.0, 44.0)".
QString firstParting(const QPainterPath &a, const QPainterPath &b, const QString &other);

} // namespace PageGeometry
