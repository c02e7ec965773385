#pragma once

#include "sample_data.h"

#include <cstdint>
#include <filesystem>

namespace sampledata {

struct RepositoryOptions {
    bool shuffleRadioid = false;
    std::uint64_t seed = 0;
};

// Lays out a data repository the way the app downloads it: JSON tables and news under main/, the
// release files under refs/heads/main/, and the database at the top as well.
void writeRepository(const std::filesystem::path& directory, const SampleData& data,
                     const RepositoryOptions& options);

} // namespace sampledata
