#pragma once

#include <span>

// Which column gives which line of a directory entry, in the order the details dialog lists them.
// A search result card shows the lines marked onCard, in the same order.
struct EntryLine {
    const char* column; // lower case, as the rows' column names are compared
    const char* prefix;
    const char* suffix;
    bool onCard;
};

std::span<const EntryLine> entryLines();
