#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>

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

private:
    QTransform whole; // only where the mapping is more than a shift
    qreal dx = 0;
    qreal dy = 0;
    bool shift = false;
    bool none = false; // a shift by nothing, or all but nothing
};

inline QPointF ItemMapping::map(const QPointF &point) const
{
    if (none)
        return point;
    return shift ? QPointF(point.x() + dx, point.y() + dy) : whole.map(point);
}

inline QRectF ItemMapping::mapRect(const QRectF &rect) const
{
    return shift ? rect.translated(dx, dy) : whole.mapRect(rect);
}
