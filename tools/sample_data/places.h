#pragma once

#include "table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sampledata {

Table makeHackerspacesTable(std::uint64_t seed, std::size_t spaces);

// "Makerspace Düsseldorf" -> "makerspace-dusseldorf": host names for the invented example.org sites.
std::string slugify(std::string_view text);

} // namespace sampledata
