#pragma once

#include "table.h"

#include <cstdint>

namespace sampledata {

struct RepeaterTables {
    Table rptrs;
    Table radioidmaps; // the same repeaters, those shown on the map, with their position and status
};

RepeaterTables makeDmrRepeaterTables(std::uint64_t seed, std::size_t repeaters);
Table makeRepeaterbookTable(std::uint64_t seed, std::size_t repeaters);

// Frequencies travel as text with five decimals ("439.41250"); offsets with sign and three ("-7.600").
std::string formatMegahertz(std::int64_t hertz);
std::string formatOffset(std::int64_t hertz);

} // namespace sampledata
