/*
 * Converts between world fractions and view pixels using the centre, the zoom and the view size,
 * and lists the tiles that cover the view. Both directions scale by pixelsPerWorld(), which
 * follows the current zoom. The moves wrap the centre's x, but toWorld() and visibleWorld() do not
 * wrap, so tiles() wraps its own column numbers.
 */
#include "maps/map_camera.h"

#include <algorithm>
#include <cmath>

namespace {

// Since floor rounds down below zero too, 1.25 gives 0.25 and -0.25 gives 0.75.
double wrapped(double x)
{
    return x - std::floor(x);
}

// In C++ the remainder of a negative index is not positive, hence the added count: -1 of 4 gives
// (-1 + 4) % 4 = 3.
int wrapped(int index, int count)
{
    return ((index % count) + count) % count;
}

} // namespace

GeoPoint MapCamera::centre() const
{
    return WebMercator::fromWorld(m_centre);
}

void MapCamera::moveTo(const GeoPoint& centre, double zoom)
{
    const QPointF world = WebMercator::toWorld(centre);
    m_centre = {wrapped(world.x()), world.y()};
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
}

void MapCamera::zoomAbout(const QPointF& screenPosition, double zoom)
{
    // Has to be read before the zoom changes, because toWorld() uses the current scale.
    const QPointF anchor = toWorld(screenPosition);
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Put the centre where the anchor lands under the same screen point at the new scale.
    const QPointF offset =
        (screenPosition - QPointF(m_viewport.width(), m_viewport.height()) / 2) / pixelsPerWorld();
    m_centre = anchor - offset;
    // Near the north or south edge the clamp wins, and the anchor may move from under the point.
    m_centre = {wrapped(m_centre.x()), std::clamp(m_centre.y(), 0.0, 1.0)};
}

void MapCamera::panBy(const QPointF& delta)
{
    // The centre moves against the drag: pulling the map right brings the west into view.
    const QPointF moved = m_centre - delta / pixelsPerWorld();
    m_centre = {wrapped(moved.x()), std::clamp(moved.y(), 0.0, 1.0)};
}

QPointF MapCamera::toScreen(const QPointF& world) const
{
    return (world - m_centre) * pixelsPerWorld() + QPointF(m_viewport.width(), m_viewport.height()) / 2;
}

QPointF MapCamera::toWorld(const QPointF& screen) const
{
    return m_centre + (screen - QPointF(m_viewport.width(), m_viewport.height()) / 2) / pixelsPerWorld();
}

QRectF MapCamera::visibleWorld() const
{
    return QRectF(toWorld({0, 0}), toWorld({m_viewport.width(), m_viewport.height()}));
}

int MapCamera::tileZoom() const
{
    return int(std::lround(m_zoom));
}

QList<TileSlot> MapCamera::tiles(int ring) const
{
    const int zoom = tileZoom();
    const int count = 1 << zoom;
    const QRectF view = visibleWorld();
    const int left = int(std::floor(view.left() * count));
    // Taking one off the ceiling leaves out a tile the view merely touches: with 4 tiles, a view
    // from 0.25 to 0.75 covers columns 1 to 2.
    const int right = int(std::ceil(view.right() * count)) - 1;
    const int top = int(std::floor(view.top() * count));
    const int bottom = int(std::ceil(view.bottom() * count)) - 1;
    const double tilePixels = pixelsPerWorld() / count;

    QList<TileSlot> covering;
    for (int y = std::max(top - ring, 0); y <= std::min(bottom + ring, count - 1); ++y) {
        for (int x = left - ring; x <= right + ring; ++x) {
            const QPointF corner = toScreen(QPointF(double(x) / count, double(y) / count));
            const bool inView = x >= left && x <= right && y >= top && y <= bottom;
            // The rectangle keeps the unwrapped x, so a repeated tile lands beside the world's
            // edge; its id alone is wrapped.
            covering.append(
                {{zoom, wrapped(x, count), y}, QRectF(corner, QSizeF(tilePixels, tilePixels)), inView});
        }
    }
    const QPointF middle(m_viewport.width() / 2, m_viewport.height() / 2);
    std::stable_sort(covering.begin(), covering.end(), [&middle](const TileSlot& a, const TileSlot& b) {
        // Tiles in view go first whatever their distance, since in a long, narrow view a ring tile
        // can be nearer the middle.
        if (a.inView != b.inView)
            return a.inView;
        const QPointF da = a.screenRect.center() - middle;
        const QPointF db = b.screenRect.center() - middle;
        return QPointF::dotProduct(da, da) < QPointF::dotProduct(db, db);
    });
    return covering;
}

double MapCamera::pixelsPerWorld() const
{
    return WebMercator::worldPixels(m_zoom);
}
