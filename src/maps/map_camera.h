#pragma once

#include "maps/web_mercator.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

// A tile to draw, where it lands in the view, and whether it is in view at all or only in the
// ring around it that is fetched ahead of a pan.
struct TileSlot {
    TileId tile;
    QRectF screenRect;
    bool inView = true;
};

// What the map shows: a centre, a zoom and the size of the view, and the sums between world
// positions (fractions of the map, see WebMercator) and view pixels. The world repeats east and
// west, so the centre's x is kept within one turn; north and south end at the map's edge.
class MapCamera {
public:
    static constexpr double kMinZoom = 1;
    static constexpr double kMaxZoom = 18;

    GeoPoint centre() const;
    QPointF centreWorld() const { return m_centre; }
    double zoom() const { return m_zoom; }
    QSizeF viewport() const { return m_viewport; }

    void setViewport(const QSizeF& size) { m_viewport = size; }
    // Any zoom asked for is clamped to kMinZoom..kMaxZoom.
    void moveTo(const GeoPoint& centre, double zoom);
    // Changes the zoom while the point under screenPosition stays under it, as a wheel or a
    // pinch expects.
    void zoomAbout(const QPointF& screenPosition, double zoom);
    // Moves the map with a finger or the mouse: what was under one point ends up delta further.
    void panBy(const QPointF& delta);

    QPointF toScreen(const QPointF& world) const;
    QPointF toWorld(const QPointF& screen) const;
    // The part of the world in view; x may run past 0 or 1 where the world repeats.
    QRectF visibleWorld() const;

    // The whole zoom whose tiles are drawn, scaled by 2^(zoom - tileZoom) between levels.
    int tileZoom() const;
    // The tiles of tileZoom covering the view and `ring` more on every side, nearest the centre
    // first, so the middle of the view fills in first. Tiles repeat east and west; none lie past
    // the north or south edge.
    QList<TileSlot> tiles(int ring) const;

private:
    double pixelsPerWorld() const;

    QPointF m_centre = WebMercator::toWorld({});
    double m_zoom = kMinZoom;
    QSizeF m_viewport;
};
