/*
 * Picks out the table rows that can be placed on a map. placedRows() finds the two columns, reads
 * each pair of cells with parseDegrees(), and keeps the row's number beside its point, so that a
 * caller can get back to the full row.
 */
#include "maps/map_rows.h"

#include <charconv>
#include <cmath>

namespace MapRows {

std::optional<double> parseDegrees(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so "+4.9" would fail without this.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "52.3N" stops at the N and gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<PlacedRow> placedRows(const RowSet& rows)
{
    std::vector<PlacedRow> placed;
    const int latitude = rows.columnIndex(QLatin1String("lat"));
    const int longitude = rows.columnIndex(QLatin1String("lng"));
    if (latitude < 0 || longitude < 0)
        return placed;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.isNull(row, latitude) || rows.isNull(row, longitude))
            continue;
        const std::optional<double> lat = parseDegrees(rows.utf8(row, latitude));
        const std::optional<double> lng = parseDegrees(rows.utf8(row, longitude));
        // Past the poles or round the world more than once is a broken row, not a place.
        if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180)
            continue;
        // The number is the row's place in the table, not in this result, where skipped rows leave
        // gaps.
        placed.push_back({row, {*lat, *lng}});
    }
    return placed;
}

} // namespace MapRows
