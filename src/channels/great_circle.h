#pragma once

#include "maps/web_mercator.h"

// Distance along the earth's surface (a sphere of mean radius 6371.0088 km), in km.
double greatCircleKm(const GeoPoint& from, const GeoPoint& to);

// The initial bearing from one point towards the other, in degrees clockwise from north, in
// [0, 360).
double initialBearingDegrees(const GeoPoint& from, const GeoPoint& to);

// The bearing as one of the 8 compass points ("N", "NE", … "NW").
const char* compassPoint(double bearingDegrees);

// Great-circle distances from one fixed point to many, for a scan over a table: the fixed point's
// trigonometry is done once, and rows are ranked by a value that grows with the distance, so the
// square root and arcsine are left to the few rows that are kept.
class DistancesFrom {
public:
    explicit DistancesFrom(const GeoPoint& from);

    // A value in [0, 1] that orders points by their distance from the fixed point.
    double rank(const GeoPoint& to) const;
    // The rank that a distance in km has; beyond half the earth's circumference, 1.
    static double rankOfKm(double km);
    static double kmOfRank(double rank);

private:
    double m_latitude;
    double m_longitude;
    double m_cosLatitude;
};
