#pragma once

#include "sample_data.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sampledata {

struct Options {
    std::optional<std::string> databasePath;
    std::optional<std::string> repositoryDirectory;
    std::size_t users = 20'000;
    // Rows of repeaterbookmaps: the benchmarks ask for far more than the shipped sample holds.
    std::size_t repeaterbookEntries = kDefaultRepeaterbookEntries;
    bool shuffle = false;
    std::uint64_t seed = 20'260'101;
    bool help = false;
};

// Throws std::invalid_argument with a message fit for the user.
Options parseOptions(int argc, char** argv);
const char* usage();

} // namespace sampledata
