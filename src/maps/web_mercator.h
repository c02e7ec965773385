#pragma once

#include <QHashFunctions>
#include <QPointF>

// A place on the earth in degrees, north and east positive.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

// The slippy-map tile of one zoom level: the world is 2^zoom tiles wide and high, counted from the
// north-west corner.
struct TileId {
    int zoom = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const TileId&, const TileId&) = default;
};

inline size_t qHash(const TileId& tile, size_t seed = 0) noexcept
{
    return qHashMulti(seed, tile.zoom, tile.x, tile.y);
}

// Spherical Web Mercator (EPSG:3857), the projection of every common tile server. Positions on the
// world map are fractions of its width and height, so one position serves every zoom level: at
// zoom z the world is 256 * 2^z pixels wide.
namespace WebMercator {

inline constexpr int kTileSize = 256;
// The latitude where the square world map ends; the poles themselves project to infinity.
inline constexpr double kMaxLatitude = 85.05112877980659;

// The world position of a point; latitudes beyond the map's edge are pinned to it.
QPointF toWorld(const GeoPoint& point);
GeoPoint fromWorld(const QPointF& world);

// The world's width in pixels at a zoom, which may be fractional while a pinch is under way.
double worldPixels(double zoom);

// The tile holding a point at a whole zoom level.
TileId tileAt(const GeoPoint& point, int zoom);

} // namespace WebMercator
