/*
 * Paints markers through a cached picture and finds the marker under a point. paint() picks the
 * cheapest way that fits: scale the picture during a zoom, redraw it after a change of zoom or
 * size, scroll it when the view leaves it, or simply copy it. A picture zoom of -1 means there is
 * no usable picture, and setMarkers() and a changed pixel ratio set it so. Drawing and hit testing
 * share the index and the two arrays filled beside it.
 */
#include "maps/screens/marker_layer.h"

#include "maps/web_mercator.h"
#include "ui/material_icons.h"

#include <QPainter>
#include <cmath>

namespace {

// Room drawn beyond each edge of the view, so a small pan needs only a scroll.
constexpr int kMargin = 96;

} // namespace

MarkerLayer::MarkerLayer(QList<MarkerIcon> icons)
    : m_icons(std::move(icons))
{
    for (const MarkerIcon& icon : std::as_const(m_icons))
        m_largestIcon = std::max(m_largestIcon, icon.size);
    // The ratio starts at 0, so this call differs from it and renders the first set of icons.
    useDevicePixelRatio(1);
}

void MarkerLayer::useDevicePixelRatio(qreal ratio)
{
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    m_images.clear();
    for (const MarkerIcon& icon : std::as_const(m_icons)) {
        m_images << MaterialIcons::pixmap(icon.name, icon.size, icon.colour, ratio)
                        .toImage()
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // The picture was drawn for the other ratio.
    m_pictureZoom = -1;
}

// The icon, tappable and position arrays run in parallel, all indexed by marker number, so they
// must be filled together.
void MarkerLayer::setMarkers(const QList<MapMarker>& markers)
{
    std::vector<QPointF> positions;
    positions.reserve(size_t(markers.size()));
    m_iconOf.clear();
    m_tappable.clear();
    for (const MapMarker& marker : markers) {
        positions.push_back(WebMercator::toWorld(marker.point));
        // An icon number outside the list takes the nearest valid one: with two icons, 5 becomes
        // 1.
        m_iconOf.push_back(std::clamp(marker.icon, 0, int(m_icons.size()) - 1));
        m_tappable.push_back(marker.tappable);
    }
    m_index = MarkerIndex(std::move(positions));
    m_pictureZoom = -1;
}

QPoint MarkerLayer::viewOrigin(const MapCamera& camera)
{
    const QPointF corner = camera.toWorld({0, 0}) * WebMercator::worldPixels(camera.zoom());
    // Whole pixels let the picture be copied without resampling, which would blur the icons.
    return {int(std::lround(corner.x())), int(std::lround(corner.y()))};
}

void MarkerLayer::paint(QPainter& painter, const MapCamera& camera, bool zooming)
{
    if (m_index.size() == 0 || m_icons.isEmpty())
        return;
    // Must precede the picture checks, as a new ratio discards the picture.
    useDevicePixelRatio(painter.device()->devicePixelRatioF());
    const QSize view = camera.viewport().toSize();
    const QSize wanted = view + QSize(2 * kMargin, 2 * kMargin);

    if (zooming && m_pictureZoom > 0 && camera.zoom() != m_pictureZoom) {
        // The picture of the zoom before, scaled about the world's origin to the present zoom.
        const double scale = std::exp2(camera.zoom() - m_pictureZoom);
        // Left unrounded, unlike viewOrigin(), so the scaled picture follows the gesture without
        // jumping by whole pixels. With scale 2, a picture origin of 1000 and a corner of 2100 put
        // the picture's edge at -100.
        const QPointF corner = camera.toWorld({0, 0}) * WebMercator::worldPixels(camera.zoom());
        const QRectF target(QPointF(m_pictureOrigin) * scale - corner, QSizeF(pictureSize()) * scale);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_picture);
        painter.restore();
        return;
    }

    const QPoint origin = viewOrigin(camera);
    // An 800 by 600 view wants a 992 by 792 picture. The zoom and origin are set before
    // drawArea(), which reads both.
    if (camera.zoom() != m_pictureZoom || pictureSize() != wanted) {
        m_picture = QImage(wanted * m_ratio, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(m_ratio);
        m_pictureUnits = wanted;
        m_pictureZoom = camera.zoom();
        m_pictureOrigin = origin - QPoint(kMargin, kMargin);
        m_picture.fill(Qt::transparent);
        drawArea(QRect(QPoint(), wanted));
    } else if (!QRect(m_pictureOrigin, pictureSize()).contains(QRect(origin, view))) {
        scrollTo(origin - QPoint(kMargin, kMargin));
    }
    painter.drawImage(m_pictureOrigin - origin, m_picture);
}

void MarkerLayer::scrollTo(const QPoint& origin)
{
    // Moving the view 100 to the right gives a shift of -100. In a 992 wide picture columns 0 to
    // 891 are kept, and a strip of 100 starting at 892 is drawn.
    const QPoint shift = m_pictureOrigin - origin;
    QImage moved(m_picture.size(), QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(m_ratio);
    moved.fill(Qt::transparent);
    {
        QPainter painter(&moved);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(shift, m_picture);
    }
    m_picture = std::move(moved);
    m_pictureOrigin = origin;
    // What the old picture did not hold: a strip at the left or right, and one at the top or bottom.
    const QRect all(QPoint(), pictureSize());
    const QRect kept = all.intersected(all.translated(shift));
    // The jump was larger than the picture, so nothing can be reused.
    if (kept.isEmpty())
        return drawArea(all);
    // Side strips take the full height, the others just the kept width, so no corner is drawn
    // twice; a second pass would darken translucent icon edges.
    if (kept.left() > 0)
        drawArea(QRect(0, 0, kept.left(), all.height()));
    if (kept.right() < all.right())
        drawArea(QRect(kept.right() + 1, 0, all.right() - kept.right(), all.height()));
    if (kept.top() > 0)
        drawArea(QRect(kept.left(), 0, kept.width(), kept.top()));
    if (kept.bottom() < all.bottom())
        drawArea(QRect(kept.left(), kept.bottom() + 1, kept.width(), all.bottom() - kept.bottom()));
}

// Expects the area to be transparent already, because icons are blended onto what is there.
void MarkerLayer::drawArea(const QRect& area)
{
    const double pixels = WebMercator::worldPixels(m_pictureZoom);
    // Markers whose icon reaches into the area, found in world fractions.
    const QRectF reach = QRectF(area.translated(m_pictureOrigin))
                             .adjusted(-m_largestIcon, -m_largestIcon, m_largestIcon, m_largestIcon);
    const QRectF world(reach.topLeft() / pixels, reach.size() / pixels);

    QPainter painter(&m_picture);
    // Icons reaching out of the area are already present in the kept part, so drawing them there
    // again would blend them twice.
    painter.setClipRect(area);
    // The world repeats sideways. A range from -0.1 to 0.3 visits copies -1 and 0; copy -1 asks
    // the index for 0.9 to 1.3, and a marker at 0.95 is drawn at -0.05.
    for (int copy = int(std::floor(world.left())); copy <= int(std::floor(world.right())); ++copy) {
        for (const qsizetype marker : m_index.within(world.translated(-copy, 0))) {
            const QPointF at = (m_index.position(marker) + QPointF(copy, 0)) * pixels;
            const int icon = m_iconOf[size_t(marker)];
            const int half = m_icons[icon].size / 2;
            painter.drawImage(QPoint(int(std::lround(at.x())) - half, int(std::lround(at.y())) - half) -
                                  m_pictureOrigin,
                              m_images[icon]);
        }
    }
}

std::optional<qsizetype> MarkerLayer::markerAt(const QPointF& screen, const MapCamera& camera) const
{
    const double pixels = WebMercator::worldPixels(camera.zoom());
    QPointF world = camera.toWorld(screen);
    // Brings a point on a repeated world back into 0..1, so -0.25 becomes 0.75.
    world.setX(world.x() - std::floor(world.x()));
    const double half = m_largestIcon / 2.0 / pixels;
    const std::vector<qsizetype> near =
        m_index.within(QRectF(world - QPointF(half, half), world + QPointF(half, half)));
    // Walks from the top down and passes over untappable markers, so a marker beneath the pin can
    // still be tapped. That is why MarkerIndex::topmostAt() would not do here.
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
