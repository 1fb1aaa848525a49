#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <optional>

// Maps points from one item's coordinates into another's through the page,
// from the transforms to the page that the items keep. A score's items are
// only ever moved, so the mapping is mostly a shift, and is then applied as
// one: the very sums Qt's transforms make for shifts, without composing and
// inverting a matrix for each pair of items (a slur asks it for every chord
// under it on every layout of a line).
class ItemMapping
{
public:
    // From the coordinates of the item whose transform to the page is
    // `fromToPage` into those of the item whose transform is `intoToPage`.
    ItemMapping(const QTransform &fromToPage, const QTransform &intoToPage);

    QPointF map(const QPointF &point) const;
    QRectF mapRect(const QRectF &rect) const;
    // The mapping back; for a shift, the very one composing the transforms
    // the other way gives.
    ItemMapping inverted() const;

private:
    ItemMapping() = default;

    std::optional<QTransform> whole; // only where the mapping is more than a shift
    qreal dx = 0;
    qreal dy = 0;
    bool shift = false;
    bool none = false; // a shift by nothing, or all but nothing
};

inline ItemMapping::ItemMapping(const QTransform &fromToPage, const QTransform &intoToPage)
{
    const QTransform::TransformationType from = fromToPage.type();
    const QTransform::TransformationType into = intoToPage.type();
    shift = from <= QTransform::TxTranslate && into <= QTransform::TxTranslate;
    if (!shift) {
        whole = fromToPage * intoToPage.inverted();
        return;
    }
    // As Qt composes shifts: a shift by nothing leaves the other as it is.
    const qreal backX = into == QTransform::TxNone ? 0 : -intoToPage.dx();
    const qreal backY = into == QTransform::TxNone ? 0 : -intoToPage.dy();
    if (from == QTransform::TxNone) {
        dx = backX;
        dy = backY;
    } else if (into == QTransform::TxNone) {
        dx = fromToPage.dx();
        dy = fromToPage.dy();
    } else {
        dx = fromToPage.dx() + backX;
        dy = fromToPage.dy() + backY;
    }
    // Qt takes a shift within rounding of nothing for none, and maps a
    // point by it as it is.
    none = qFuzzyIsNull(dx) && qFuzzyIsNull(dy);
}

inline QPointF ItemMapping::map(const QPointF &point) const
{
    if (none)
        return point;
    return shift ? QPointF(point.x() + dx, point.y() + dy) : whole->map(point);
}

inline QRectF ItemMapping::mapRect(const QRectF &rect) const
{
    return shift ? rect.translated(dx, dy) : whole->mapRect(rect);
}

inline ItemMapping ItemMapping::inverted() const
{
    ItemMapping back;
    back.shift = shift;
    back.none = none;
    // A sum a + (-b) negated is b + (-a), bit for bit.
    back.dx = -dx;
    back.dy = -dy;
    if (!shift)
        back.whole = whole->inverted();
    return back;
}
