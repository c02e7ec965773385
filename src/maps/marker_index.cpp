/*
 * Builds a read-only grid over marker positions and answers rectangle and point queries from it.
 * The constructor sorts marker numbers into cells once; within() scans the cells a rectangle
 * touches and tests each marker there exactly, and topmostAt() is a small within() query whose
 * last result wins. Both depend on results being in ascending marker order.
 */
#include "maps/marker_index.h"

#include <algorithm>
#include <cmath>

MarkerIndex::MarkerIndex(std::vector<QPointF> positions)
    : m_positions(std::move(positions))
    , m_cellStart(kCells * kCells + 1, 0)
    , m_members(m_positions.size())
{
    // Counting sort by cell: two passes over the markers, one array of members, and every cell's
    // members stay in marker order.
    std::vector<int> cellOfMarker(m_positions.size());
    for (size_t i = 0; i < m_positions.size(); ++i) {
        const int cell = cellOf(m_positions[i].y()) * kCells + cellOf(m_positions[i].x());
        cellOfMarker[i] = cell;
        // Counting one slot up lets the running sum below turn slot c into the start of cell c:
        // counts 2, 0, 3 become starts 0, 2, 2, 5.
        ++m_cellStart[size_t(cell) + 1];
    }
    for (size_t c = 1; c < m_cellStart.size(); ++c)
        m_cellStart[c] += m_cellStart[c - 1];
    std::vector<qsizetype> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t i = 0; i < m_positions.size(); ++i)
        m_members[size_t(next[size_t(cellOfMarker[i])]++)] = qsizetype(i);
}

int MarkerIndex::cellOf(double fraction)
{
    // The clamp keeps 1.0 in the last cell (128 becomes 127) and pulls query edges beyond the
    // world onto the border cells.
    return std::clamp(int(std::floor(fraction * kCells)), 0, kCells - 1);
}

std::vector<qsizetype> MarkerIndex::within(const QRectF& world) const
{
    std::vector<qsizetype> found;
    // The empty test also protects a default-constructed index, whose m_cellStart has no entries
    // to read.
    if (m_positions.empty() || world.right() < 0 || world.left() > 1 || world.bottom() < 0 || world.top() > 1)
        return found;
    const int left = cellOf(world.left());
    const int right = cellOf(world.right());
    const int top = cellOf(world.top());
    const int bottom = cellOf(world.bottom());
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const size_t cell = size_t(row * kCells + column);
            for (qsizetype m = m_cellStart[cell]; m < m_cellStart[cell + 1]; ++m) {
                const qsizetype marker = m_members[size_t(m)];
                const QPointF& p = m_positions[size_t(marker)];
                if (p.x() >= world.left() && p.x() <= world.right() && p.y() >= world.top() &&
                    p.y() <= world.bottom())
                    found.push_back(marker);
            }
        }
    }
    // Cells were visited row by row, so the numbers are grouped by cell until this sort.
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<qsizetype> MarkerIndex::topmostAt(const QPointF& world, double halfSize) const
{
    const std::vector<qsizetype> near =
        within(QRectF(world - QPointF(halfSize, halfSize), world + QPointF(halfSize, halfSize)));
    if (near.empty())
        return std::nullopt;
    return near.back();
}
