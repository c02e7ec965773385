#pragma once

#include "maps/web_mercator.h"

// Distance along the earth's surface (a sphere of mean radius 6371.0088 km), in km.
double greatCircleKm(const GeoPoint& from, const GeoPoint& to);

// The initial bearing from one point towards the other, in degrees clockwise from north, in
// [0, 360).
double initialBearingDegrees(const GeoPoint& from, const GeoPoint& to);

// The bearing as one of the 8 compass points ("N", "NE", … "NW").
const char* compassPoint(double bearingDegrees);
