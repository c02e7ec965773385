#pragma once

#include "maps/web_mercator.h"

#include <QString>
#include <optional>

// Where a channel list is made for: a point on the earth and the words it goes by in names and
// zones ("JO22", "52.0907, 5.1214").
struct Place {
    GeoPoint point;
    QString label;
};

// A Maidenhead locator of 4, 6 or 8 characters in any case (the centre of its square: "jo22" is
// "JO22"), or a latitude and longitude in decimal degrees separated by a comma and/or blanks
// ("52.09, 5.12"). Nothing for any other text and for degrees off the earth.
std::optional<Place> parsePlace(const QString& text);

// The point as a place, labelled with its 6-character locator: the map's centre pin.
Place placeAt(const GeoPoint& point);
