#include "maps/screens/marker_layer.h"

#include "maps/web_mercator.h"
#include "ui/material_icons.h"

#include <QPainter>
#include <cmath>

MarkerLayer::MarkerLayer(QList<MarkerIcon> icons, qreal devicePixelRatio)
    : m_icons(std::move(icons))
{
    for (const MarkerIcon& icon : std::as_const(m_icons)) {
        m_pixmaps << MaterialIcons::pixmap(icon.name, icon.size, icon.colour, devicePixelRatio);
        m_largestIcon = std::max(m_largestIcon, icon.size);
    }
}

void MarkerLayer::setMarkers(const QList<MapMarker>& markers)
{
    std::vector<QPointF> positions;
    positions.reserve(size_t(markers.size()));
    m_iconOf.clear();
    m_tappable.clear();
    for (const MapMarker& marker : markers) {
        positions.push_back(WebMercator::toWorld(marker.point));
        m_iconOf.push_back(std::clamp(marker.icon, 0, int(m_icons.size()) - 1));
        m_tappable.push_back(marker.tappable);
    }
    m_index = MarkerIndex(std::move(positions));
}

QList<int> MarkerLayer::worldCopies(const QRectF& visible)
{
    QList<int> copies;
    for (int copy = int(std::floor(visible.left())); copy <= int(std::floor(visible.right())); ++copy)
        copies << copy;
    return copies;
}

double MarkerLayer::halfIconWorld(const MapCamera& camera) const
{
    return m_largestIcon / 2.0 / WebMercator::worldPixels(camera.zoom());
}

void MarkerLayer::paint(QPainter& painter, const MapCamera& camera)
{
    if (m_index.size() == 0 || m_icons.isEmpty())
        return;
    const QSize view = camera.viewport().toSize();
    m_drawn.assign(size_t(view.width()) * size_t(view.height()), false);
    const double margin = halfIconWorld(camera);
    const QRectF visible = camera.visibleWorld().adjusted(-margin, -margin, margin, margin);

    int lastIcon = -1;
    for (const int copy : worldCopies(visible)) {
        for (const qsizetype marker : m_index.within(visible.translated(-copy, 0))) {
            const int icon = m_iconOf[size_t(marker)];
            if (icon != lastIcon) {
                std::fill(m_drawn.begin(), m_drawn.end(), false);
                lastIcon = icon;
            }
            const QPointF at = camera.toScreen(m_index.position(marker) + QPointF(copy, 0));
            const QPoint pixel(int(std::lround(at.x())), int(std::lround(at.y())));
            if (pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < view.width() && pixel.y() < view.height()) {
                const size_t bit = size_t(pixel.y()) * size_t(view.width()) + size_t(pixel.x());
                if (m_drawn[bit])
                    continue;
                m_drawn[bit] = true;
            }
            const int half = m_icons[icon].size / 2;
            painter.drawPixmap(pixel - QPoint(half, half), m_pixmaps[icon]);
        }
    }
}

std::optional<qsizetype> MarkerLayer::markerAt(const QPointF& screen, const MapCamera& camera) const
{
    const double pixels = WebMercator::worldPixels(camera.zoom());
    QPointF world = camera.toWorld(screen);
    world.setX(world.x() - std::floor(world.x()));
    const double half = halfIconWorld(camera);
    const std::vector<qsizetype> near =
        m_index.within(QRectF(world - QPointF(half, half), world + QPointF(half, half)));
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        const qsizetype marker = *it;
        if (!m_tappable[size_t(marker)])
            continue;
        // Each icon answers within its own box, which may be smaller than the largest.
        const QPointF offset = (m_index.position(marker) - world) * pixels;
        const double iconHalf = m_icons[m_iconOf[size_t(marker)]].size / 2.0;
        if (std::abs(offset.x()) <= iconHalf && std::abs(offset.y()) <= iconHalf)
            return marker;
    }
    return std::nullopt;
}
