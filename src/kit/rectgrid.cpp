#include "kit/rectgrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this a rectangle is not spread over cells: a wide one is rare.
constexpr qint64 maxCellsOfOne = 4096;

} // namespace

RectGrid::RectGrid(qreal cellSize) : m_cellSize(cellSize) {}

bool RectGrid::cellsOf(const QRectF &rect, int *left, int *top, int *right, int *bottom) const
{
    const double bound = 1e9;
    const double l = std::floor(rect.left() / m_cellSize);
    const double t = std::floor(rect.top() / m_cellSize);
    const double r = std::floor(rect.right() / m_cellSize);
    const double b = std::floor(rect.bottom() / m_cellSize);
    // NaN fails every comparison, and so goes to the wide ones too.
    if (!(l >= -bound && r <= bound && t >= -bound && b <= bound && l <= r && t <= b))
        return false;
    if ((r - l + 1) * (b - t + 1) > double(maxCellsOfOne))
        return false;
    *left = int(l);
    *top = int(t);
    *right = int(r);
    *bottom = int(b);
    return true;
}

void RectGrid::insert(int id, const QRectF &rect)
{
    if (id >= m_rects.size()) {
        m_rects.resize(id + 1);
        m_filed.resize(id + 1);
        m_seen.resize(id + 1);
    }
    // A cell may still name the id for its former place: a search checks
    // every id it meets against its rectangle now.
    m_rects[id] = rect;
    m_filed[id] = true;
    int left, top, right, bottom;
    if (!cellsOf(rect.normalized(), &left, &top, &right, &bottom)) {
        m_wide.append(id);
        return;
    }
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y) {
            QVector<int> &cell = m_cells[key(x, y)];
            if (cell.isEmpty() || cell.last() != id)
                cell.append(id);
        }
}

QVector<int> RectGrid::intersecting(const QRectF &rect) const
{
    QVector<int> found;
    if (++m_search == 0) {
        m_seen.fill(0);
        m_search = 1;
    }
    auto consider = [&](int id) {
        if (m_seen.at(id) == m_search)
            return;
        m_seen[id] = m_search;
        if (m_filed.at(id) && m_rects.at(id).intersects(rect))
            found.append(id);
    };
    for (int id : m_wide)
        consider(id);
    int left, top, right, bottom;
    if (!cellsOf(rect.normalized(), &left, &top, &right, &bottom)) {
        for (int id = 0; id < m_rects.size(); ++id)
            consider(id);
    } else {
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y) {
                const auto cell = m_cells.constFind(key(x, y));
                if (cell != m_cells.cend())
                    for (int id : *cell)
                        consider(id);
            }
    }
    std::sort(found.begin(), found.end());
    return found;
}
