#pragma once

#include "table.h"

#include <filesystem>
#include <vector>

namespace sampledata {

// Writes the tables, in the given order, to a fresh SQLite file at path (via path.tmp and a rename).
// The file looks like a published one: default page size, user_version 0, no extra indexes.
void writeDatabase(const std::filesystem::path& path, const std::vector<const Table*>& tables);

} // namespace sampledata
