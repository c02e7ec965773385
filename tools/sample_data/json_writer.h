#pragma once

#include "table.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sampledata {

void appendJsonString(std::string& out, std::string_view text);
void appendJsonCell(std::string& out, const Cell& cell);

// A JSON array with one compact object per line, members named like the table's columns.
// rowOrder, when given, lists the row indices in the order they are to be written.
void writeTableJson(const std::filesystem::path& path, const Table& table,
                    const std::vector<std::size_t>* rowOrder = nullptr);

} // namespace sampledata
