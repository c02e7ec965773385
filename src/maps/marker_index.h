#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

// Marker positions on the world map bucketed on a fixed grid, so that a frame or a tap visits
// only the buckets it covers rather than every marker. Markers keep the order they were given in:
// a later marker lies above an earlier one.
class MarkerIndex {
public:
    MarkerIndex() = default;
    // World positions as WebMercator::toWorld gives them, x and y within 0..1.
    explicit MarkerIndex(std::vector<QPointF> positions);

    qsizetype size() const { return qsizetype(m_positions.size()); }
    const QPointF& position(qsizetype marker) const { return m_positions[size_t(marker)]; }

    // The markers inside the world rectangle (within 0..1; the caller splits a view that crosses
    // the date line), in their given order.
    std::vector<qsizetype> within(const QRectF& world) const;

    // The topmost marker whose box, halfSize to each side of its position, holds the point.
    std::optional<qsizetype> topmostAt(const QPointF& world, double halfSize) const;

private:
    static constexpr int kCells = 128;

    static int cellOf(double fraction);

    std::vector<QPointF> m_positions;
    // The markers of cell c are m_members[m_cellStart[c] .. m_cellStart[c + 1]), ascending.
    std::vector<qsizetype> m_cellStart;
    std::vector<qsizetype> m_members;
};
