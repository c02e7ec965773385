/*
 * Turns typed text into a place, and a bare point into a labelled one. parsePlace trims the text
 * and chooses a parser by its first character: a letter leads to the locator parser, anything else
 * to the coordinate parser, and either may return nothing. placeAt works the other way and names a
 * point by the grid cell it lies in. Reading and writing locators walk the same level table, so a
 * change there alters both.
 */
#include "channels/place.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The Maidenhead grid: each pair of characters divides the cell of the pair before it, longitude
// first. Fields are 20 x 10 degrees lettered A-R, squares a tenth of that numbered 0-9, subsquares
// a 24th lettered A-X, extended squares a tenth again.
struct GridLevel {
    char first;
    int divisions;
};
constexpr GridLevel kLevels[] = {{'A', 18}, {'0', 10}, {'A', 24}, {'0', 10}};
constexpr double kFieldLongitude = 20.0;
constexpr double kFieldLatitude = 10.0;

// Starts at the grid's south-west corner and adds each pair's offset; half a cell added at the end
// moves from corner to centre. "JO22" gives 0 + 4 degrees east and 50 + 2 north, then half of a 2
// x 1 cell: latitude 52.5, longitude 5.
std::optional<Place> parseLocator(const QString& text)
{
    const qsizetype length = text.size();
    if (length != 4 && length != 6 && length != 8)
        return std::nullopt;
    const QString upper = text.toUpper();
    double longitude = -180.0;
    double latitude = -90.0;
    double cellLongitude = 360.0;
    double cellLatitude = 180.0;
    for (qsizetype pair = 0; pair < length / 2; ++pair) {
        const GridLevel& level = kLevels[pair];
        const int x = upper.at(pair * 2).unicode() - level.first;
        const int y = upper.at(pair * 2 + 1).unicode() - level.first;
        if (x < 0 || x >= level.divisions || y < 0 || y >= level.divisions)
            return std::nullopt;
        cellLongitude = pair == 0 ? kFieldLongitude : cellLongitude / level.divisions;
        cellLatitude = pair == 0 ? kFieldLatitude : cellLatitude / level.divisions;
        longitude += x * cellLongitude;
        latitude += y * cellLatitude;
    }
    // Letters of the subsquare are written in lower case by convention: "JO22ne".
    QString label = upper.left(4);
    if (length > 4)
        label += upper.mid(4, 2).toLower() + upper.mid(6);
    return Place{{latitude + cellLatitude / 2, longitude + cellLongitude / 2}, label};
}

std::optional<double> parseDecimal(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Place> parseCoordinates(const QString& text)
{
    // The comma branch comes first so that "52.09 , 5.12" splits once, not at the blank and again
    // at the comma.
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*|\\s+"));
    const QStringList parts = text.split(separator);
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = parseDecimal(parts.at(0));
    const std::optional<double> longitude = parseDecimal(parts.at(1));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return Place{{*latitude, *longitude}, parts.at(0) + QLatin1String(", ") + parts.at(1)};
}

// Takes at most 4 pairs, the length of kLevels. With 3 pairs, 52.0907, 5.1214 becomes "JO22nc".
QString locatorOf(const GeoPoint& point, int pairs)
{
    // Pinned inside the grid: the east edge and the north pole belong to the last cells.
    double longitude = std::clamp(point.longitude + 180.0, 0.0, 359.999999999);
    double latitude = std::clamp(point.latitude + 90.0, 0.0, 179.999999999);
    double cellLongitude = kFieldLongitude;
    double cellLatitude = kFieldLatitude;
    QString locator;
    for (int pair = 0; pair < pairs; ++pair) {
        const GridLevel& level = kLevels[pair];
        if (pair > 0) {
            cellLongitude /= level.divisions;
            cellLatitude /= level.divisions;
        }
        // The division can round up to a full cell count, which would give a character past the
        // level's last one.
        const int x = std::min(static_cast<int>(longitude / cellLongitude), level.divisions - 1);
        const int y = std::min(static_cast<int>(latitude / cellLatitude), level.divisions - 1);
        longitude -= x * cellLongitude;
        latitude -= y * cellLatitude;
        const char first = pair == 2 ? 'a' : level.first;
        locator += QLatin1Char(static_cast<char>(first + x));
        locator += QLatin1Char(static_cast<char>(first + y));
    }
    return locator;
}

} // namespace

std::optional<Place> parsePlace(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (trimmed.at(0).isLetter())
        return parseLocator(trimmed);
    return parseCoordinates(trimmed);
}

Place placeAt(const GeoPoint& point)
{
    return {point, locatorOf(point, 3)};
}
