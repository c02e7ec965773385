/*
 * Computes distances and bearings on a sphere from points in degrees. A scan turns its radius into
 * a rank with rankOfKm, compares it with the rank of each point, and converts only the kept ranks
 * back with kmOfRank; greatCircleKm takes the same route for one pair.
 */
#include "channels/great_circle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kEarthRadiusKm = 6371.0088;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

DistancesFrom::DistancesFrom(const GeoPoint& from)
    : m_latitude(radians(from.latitude))
    , m_longitude(radians(from.longitude))
    , m_cosLatitude(std::cos(m_latitude))
{
}

double DistancesFrom::rank(const GeoPoint& to) const
{
    // The haversine form: unlike the spherical law of cosines it keeps its precision for the few
    // hundred metres between neighbouring repeaters.
    const double latitude = radians(to.latitude);
    const double halfLatitude = std::sin((latitude - m_latitude) / 2);
    const double halfLongitude = std::sin((radians(to.longitude) - m_longitude) / 2);
    // The square of the sine of half the angle between the points: 0 at the same point, 1 at the
    // opposite one.
    const double a =
        halfLatitude * halfLatitude + m_cosLatitude * std::cos(latitude) * halfLongitude * halfLongitude;
    return std::clamp(a, 0.0, 1.0);
}

double DistancesFrom::rankOfKm(double km)
{
    const double halfAngle = km / (2 * kEarthRadiusKm);
    // Beyond a quarter turn the sine falls again, so a radius over about 20015 km would rank lower
    // than a shorter one.
    if (halfAngle >= std::numbers::pi / 2)
        return 1.0;
    const double half = std::sin(std::max(0.0, halfAngle));
    return half * half;
}

double DistancesFrom::kmOfRank(double rank)
{
    return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::clamp(rank, 0.0, 1.0)));
}

double greatCircleKm(const GeoPoint& from, const GeoPoint& to)
{
    return DistancesFrom::kmOfRank(DistancesFrom(from).rank(to));
}

double initialBearingDegrees(const GeoPoint& from, const GeoPoint& to)
{
    const double fromLatitude = radians(from.latitude);
    const double toLatitude = radians(to.latitude);
    const double deltaLongitude = radians(to.longitude - from.longitude);
    const double y = std::sin(deltaLongitude) * std::cos(toLatitude);
    const double x = std::cos(fromLatitude) * std::sin(toLatitude) -
                     std::sin(fromLatitude) * std::cos(toLatitude) * std::cos(deltaLongitude);
    // atan2 gives -180 to 180, so due west comes as -90 and becomes 270. Equal points give 0.
    const double bearing = std::fmod(std::atan2(y, x) * 180.0 / std::numbers::pi + 360.0, 360.0);
    // A value just below 360 can round to 360 itself.
    return bearing >= 360.0 ? 0.0 : bearing;
}

const char* compassPoint(double bearingDegrees)
{
    static constexpr std::array<const char*, 8> points{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    // The inner fmod keeps the sign, so 360 is added: -10 becomes 350. Adding 22.5 and dividing by
    // 45 then gives sector 8, which wraps to 0, north.
    const double normalised = std::fmod(std::fmod(bearingDegrees, 360.0) + 360.0, 360.0);
    // Each point covers the 45 degrees centred on it: north runs from 337.5 to 22.5.
    const auto sector = static_cast<std::size_t>(std::floor((normalised + 22.5) / 45.0)) % points.size();
    return points[sector];
}
