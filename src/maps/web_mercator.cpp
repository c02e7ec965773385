/*
 * Converts between degrees and world fractions that run from 0 at the north-west corner to 1 at
 * the south-east, and derives tile numbers from them.
 */
#include "maps/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WebMercator {

QPointF toWorld(const GeoPoint& point)
{
    const double latitude = std::clamp(point.latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180;
    const double x = (point.longitude + 180) / 360;
    // The equator gives 0.5; at the clamped northern edge the logarithm equals pi, which gives 0.
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / std::numbers::pi) / 2;
    return {x, y};
}

GeoPoint fromWorld(const QPointF& world)
{
    const double longitude = world.x() * 360 - 180;
    const double latitude =
        std::atan(std::sinh(std::numbers::pi * (1 - 2 * world.y()))) * 180 / std::numbers::pi;
    return {latitude, longitude};
}

double worldPixels(double zoom)
{
    return kTileSize * std::exp2(zoom);
}

TileId tileAt(const GeoPoint& point, int zoom)
{
    const QPointF world = toWorld(point);
    const int tiles = 1 << zoom;
    const auto index = [tiles](double fraction) {
        // Longitude 180 gives fraction 1, so at zoom 1 index 2, which is pinned to the last tile,
        // 1.
        return std::clamp(int(std::floor(fraction * tiles)), 0, tiles - 1);
    };
    return {zoom, index(world.x()), index(world.y())};
}

} // namespace WebMercator
