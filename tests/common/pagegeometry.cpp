/*
 * Compares numbers, points, rectangles, polygons and painter paths, and puts some of them into
 * words for a failure. The comparisons of coordinates come down to the one for two numbers, so the
 * tolerance is applied in one place. Two further helpers find the y of a line or a curve at a
 * given x.
 */
#include "common/pagegeometry.h"

namespace PageGeometry {

bool near(qreal a, qreal b)
{
    // NaN is near nothing, and neither are two equal infinities, since their difference is NaN.
    return qAbs(a - b) <= tolerance;
}

bool near(const QPointF &a, const QPointF &b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y());
}

bool near(const QRectF &a, const QRectF &b)
{
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.right(), b.right()) &&
           near(a.bottom(), b.bottom());
}

bool near(const QPolygonF &a, const QPolygonF &b)
{
    // The sizes are compared first because the loop reads both polygons by the first one's index.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!near(a.at(i), b.at(i)))
            return false;
    return true;
}

bool near(const QPainterPath &a, const QPainterPath &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i);
        const QPainterPath::Element q = b.elementAt(i);
        if (p.type != q.type || !near(p.x, q.x) || !near(p.y, q.y))
            return false;
    }
    return true;
}

qreal yOnLine(const QPointF &s, const QPointF &e, qreal x)
{
    // From (0, 10) to (20, 30) at x 5 this gives 10 + 5 / 20 * 20 = 15. An x outside the two
    // points is carried on along the line.
    return qAbs(e.x() - s.x()) < 0.001 ? s.y() : s.y() + (x - s.x()) / (e.x() - s.x()) * (e.y() - s.y());
}

qreal yOnCubic(const QPointF &s, const QPointF &c1, const QPointF &c2, const QPointF &e, qreal x)
{
    auto at = [&](qreal t) {
        const qreal u = 1 - t;
        return u * u * u * s + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * e;
    };
    // Halves the range of t until it closes on x, which needs an x that grows with t. An x before
    // s ends at s's y, one past e at e's y.
    qreal low = 0;
    qreal high = 1;
    for (int i = 0; i < 40; ++i) {
        const qreal middle = (low + high) / 2;
        (at(middle).x() < x ? low : high) = middle;
    }
    return at((low + high) / 2).y();
}

QString text(qreal value)
{
    return QString::number(value, 'f', 2);
}

QString text(const QPointF &point)
{
    return QStringLiteral("(%1, %2)").arg(text(point.x()), text(point.y()));
}

QString text(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(text(rect.x()), text(rect.y()), text(rect.width()), text(rect.height()));
}

QString firstParting(const QPainterPath &a, const QPainterPath &b, const QString &other)
{
    if (a.elementCount() != b.elementCount())
        return QStringLiteral("%1 path elements where %2 has %3")
            .arg(a.elementCount())
            .arg(other)
            .arg(b.elementCount());
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i);
        const QPainterPath::Element q = b.elementAt(i);
        if (p.type != q.type || !near(p.x, q.x) || !near(p.y, q.y))
            return QStringLiteral("path element %1 at %2 where %3 has %4")
                .arg(i)
                .arg(text(QPointF(p)), other, text(QPointF(q)));
    }
    // Empty means that the paths agree, by the same test as near() for paths.
    return QString();
}

} // namespace PageGeometry
