/*
 * Keeps the places of the maps' drop-downs in one list, derives the hackerspace list from it by
 * renaming, and looks up a point by name. Names serve as keys in both steps and are compared
 * exactly, so their spelling matters. A country added to repeaterPlaces() appears in both lists.
 */
#include "maps/map_places.h"

namespace {

// Amsterdam stands for the Netherlands, and is where both maps open.
constexpr GeoPoint kAmsterdam{52.378244761677685, 4.899717507597461};

} // namespace

namespace MapPlaces {

// Points are latitude, then longitude, in degrees, with west negative, as for Iceland at -21.8954.
// After the prompt the names run alphabetically except for Macedonia, which stands between
// Netherlands and Norway, where its other name, North Macedonia, belongs. Vienna, Warsaw and
// Zagreb repeat the points of Austria, Poland and Croatia, so a point does not identify one entry.
QList<MapPlace> repeaterPlaces()
{
    return {
        {QStringLiteral("Select Country"), kAmsterdam},
        {QStringLiteral("Albania"), {41.3275, 19.8187}},
        {QStringLiteral("Andorra"), {42.5063, 1.5218}},
        {QStringLiteral("Austria"), {48.2082, 16.3738}},
        {QStringLiteral("Belarus"), {53.9006, 27.559}},
        {QStringLiteral("Belgium"), {50.8503, 4.3517}},
        {QStringLiteral("Bosnia"), {43.8563, 18.4131}},
        {QStringLiteral("Bulgaria"), {42.6892, 23.3242}},
        {QStringLiteral("Croatia"), {45.8144, 15.978}},
        {QStringLiteral("Czech Republic"), {50.0755, 14.4378}},
        {QStringLiteral("Denmark"), {55.6761, 12.5683}},
        {QStringLiteral("Estonia"), {59.437, 24.7535}},
        {QStringLiteral("Finland"), {60.1699, 24.9384}},
        {QStringLiteral("France"), {48.8566, 2.3522}},
        {QStringLiteral("Germany"), {52.52, 13.405}},
        {QStringLiteral("Greece"), {37.9838, 23.7275}},
        {QStringLiteral("Hungary"), {47.4979, 19.0402}},
        {QStringLiteral("Iceland"), {64.1355, -21.8954}},
        {QStringLiteral("Ireland"), {53.3498, -6.2603}},
        {QStringLiteral("Italy"), {41.9028, 12.4964}},
        {QStringLiteral("Latvia"), {56.9496, 24.1052}},
        {QStringLiteral("Liechtenstein"), {47.141, 9.5215}},
        {QStringLiteral("Lithuania"), {54.6872, 25.2797}},
        {QStringLiteral("Luxembourg"), {49.6116, 6.1319}},
        {QStringLiteral("Malta"), {35.8997, 14.5147}},
        {QStringLiteral("Moldova"), {47.0105, 28.8638}},
        {QStringLiteral("Monaco"), {43.7384, 7.4246}},
        {QStringLiteral("Montenegro"), {42.441, 19.2622}},
        {QStringLiteral("Netherlands"), kAmsterdam},
        {QStringLiteral("Macedonia"), {41.9981, 21.4254}},
        {QStringLiteral("Norway"), {59.9139, 10.7522}},
        {QStringLiteral("Poland"), {52.2297, 21.0122}},
        {QStringLiteral("Portugal"), {38.7169, -9.1399}},
        {QStringLiteral("Romania"), {44.4268, 26.1025}},
        {QStringLiteral("Russia"), {55.7558, 37.6176}},
        {QStringLiteral("San Marino"), {43.9333, 12.45}},
        {QStringLiteral("Serbia"), {44.7866, 20.4489}},
        {QStringLiteral("Slovakia"), {48.1486, 17.1077}},
        {QStringLiteral("Slovenia"), {46.0569, 14.5058}},
        {QStringLiteral("Spain"), {40.4168, -3.7038}},
        {QStringLiteral("Sweden"), {59.3293, 18.0686}},
        {QStringLiteral("Switzerland"), {46.948, 7.4474}},
        {QStringLiteral("Ukraine"), {50.4501, 30.5234}},
        {QStringLiteral("United Kingdom"), {51.5074, -0.1278}},
        {QStringLiteral("Vienna"), {48.2082, 16.3738}},
        {QStringLiteral("Warsaw"), {52.2297, 21.0122}},
        {QStringLiteral("Zagreb"), {45.8144, 15.978}},
    };
}

// Order and points stay those of the repeater list; only names change, in a list built afresh by
// this call. The names compared here must match the literals above: if one is respelt there, its
// entry silently keeps the repeater name here.
QList<MapPlace> hackerspacePlaces()
{
    QList<MapPlace> places = repeaterPlaces();
    for (MapPlace& place : places) {
        // The prompt already carries Amsterdam's point, so a new name is enough to make it a real
        // place. Netherlands stays in the list with the same point.
        if (place.name == QLatin1String("Select Country"))
            place.name = QStringLiteral("Amsterdam");
        else if (place.name == QLatin1String("Bosnia"))
            place.name = QStringLiteral("Bosnia and Herzegovina");
        else if (place.name == QLatin1String("Macedonia"))
            place.name = QStringLiteral("North Macedonia");
    }
    return places;
}

// Pass the list the name was taken from: "North Macedonia" is found in the hackerspace list but
// not in the repeater list. The prompt is found like any other name and gives Amsterdam's point.
// If a name occurred twice, the first entry would win.
std::optional<GeoPoint> find(const QList<MapPlace>& places, const QString& name)
{
    for (const MapPlace& place : places) {
        if (place.name == name)
            return place.point;
    }
    return std::nullopt;
}

} // namespace MapPlaces
