#pragma once

#include "maps/web_mercator.h"
#include "platform/row_set.h"

#include <optional>
#include <string_view>
#include <vector>

// A table row that can be shown on the map, and where.
struct PlacedRow {
    qsizetype row = 0;
    GeoPoint point;
};

namespace MapRows {

// The rows whose "lat" and "lng", in their text form, read as degrees on the earth, in row
// order. Rows without either column or value, or with text that is no number, are left out.
std::vector<PlacedRow> placedRows(const RowSet& rows);

// A decimal number of degrees; blanks around it are allowed. Nothing for any other text, and for
// infinities and NaN, which no map can place.
std::optional<double> parseDegrees(std::string_view text);

} // namespace MapRows
