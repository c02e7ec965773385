#pragma once

#include "maps/web_mercator.h"

#include <QList>
#include <QString>
#include <optional>

// A place the map's drop-down jumps to.
struct MapPlace {
    QString name;
    GeoPoint point;
};

namespace MapPlaces {

// The zoom every chosen place is shown at.
inline constexpr double kPlaceZoom = 8;

// The repeater maps' list, in drop-down order; the first entry is the prompt the screen opens on.
QList<MapPlace> repeaterPlaces();
// The hackerspace map's list: the repeater list opening on Amsterdam, with two countries under
// their full names.
QList<MapPlace> hackerspacePlaces();

// Where a named place of the list lies; nothing for a name the list does not hold.
std::optional<GeoPoint> find(const QList<MapPlace>& places, const QString& name);

} // namespace MapPlaces
