#pragma once

#include "table.h"

#include <cstdint>
#include <vector>

namespace sampledata {

struct SampleData {
    Table radioid;
    Table hamvoip;
    Table dapnet;
    Table rptrs;
    Table nxdn;
    Table radioidmaps;
    Table hackerspaces;
    Table repeaterbookmaps;

    // In the order the database creates them.
    std::vector<const Table*> tables() const;
};

// The radioid table grows with the user count and repeaterbookmaps with its own; the other
// tables have fixed, realistic sizes.
inline constexpr std::size_t kDefaultRepeaterbookEntries = 3'000;
SampleData makeSampleData(std::uint64_t seed, std::size_t users,
                          std::size_t repeaterbookEntries = kDefaultRepeaterbookEntries);

} // namespace sampledata
