#pragma once

#include "table.h"

#include <cstdint>

namespace sampledata {

// The own rows every radioid table carries (crown badges, maker, club and tester defaults);
// they count towards --users.
inline constexpr std::size_t SpecialUserCount = 6;
// Beyond this the country id blocks get too crowded to keep ids plausible.
inline constexpr std::size_t MaximumUsers = 400000;

Table makeRadioidTable(std::uint64_t seed, std::size_t users);
Table makeNxdnTable(std::uint64_t seed, std::size_t users);
Table makeDapnetTable(std::uint64_t seed, std::size_t users);
Table makeHamvoipTable(std::uint64_t seed, std::size_t extensions);

} // namespace sampledata
