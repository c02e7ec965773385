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

// Only the radioid table grows with the user count; the other tables have fixed, realistic sizes.
SampleData makeSampleData(std::uint64_t seed, std::size_t users);

} // namespace sampledata
