#pragma once

#include <QHash>
#include <QRectF>
#include <QVector>

// Rectangles found by where they stand: each is filed in the cells of a
// uniform grid that it covers, so that a search looks only at those in the
// cells of the rectangle searched for, not at all of them.
class RectGrid
{
public:
    explicit RectGrid(qreal cellSize = 128);

    // Files the rectangle under `id` (small, from 0), in place of the one
    // filed under it before.
    void insert(int id, const QRectF &rect);
    QRectF rect(int id) const { return m_rects.at(id); }
    // The ids whose rectangles intersect `rect` (QRectF::intersects),
    // each once and in ascending order.
    QVector<int> intersecting(const QRectF &rect) const;

private:
    // The cells a rectangle covers, or false when it covers too many to
    // file it cell by cell (it then goes to the wide ones, always looked at).
    bool cellsOf(const QRectF &rect, int *left, int *top, int *right, int *bottom) const;
    static qint64 key(int x, int y) { return (qint64(x) << 32) ^ quint32(y); }

    qreal m_cellSize;
    QHash<qint64, QVector<int>> m_cells;
    QVector<int> m_wide;
    QVector<QRectF> m_rects;
    QVector<bool> m_filed;
    mutable QVector<quint32> m_seen;
    mutable quint32 m_search = 0;
};
