/*
 * Keeps the fixed table that pairs columns with the text around their values, and hands it out as
 * a view. The array is static, so the span stays valid for the whole run. A tablename of "NXDN"
 * reads "Found in NXDN database".
 */
#include "radiodb/entry_lines.h"

namespace {

constexpr EntryLine kEntryLines[] = {
    {"tablename", "Found in ", " database", true},
    {"radio_id", "Radio ID: ", "", true},
    {"extension", "Extension: ", "", true},
    {"name", "Name: ", "", true},
    {"first_name", "First Name: ", "", true},
    {"city", "City: ", "", false},
    {"state", "State: ", "", false},
    {"country", "Country: ", "", false},
    {"trustee", "Trustee: ", "", false},
    {"frequency", "Frequency: ", "", true},
    {"offset", "Offset: ", "", true},
    {"color_code", "Color Code: ", "", false},
    {"ts_linked", "Timeslot: ", "", false},
    {"ipsc_network", "Network: ", "", false},
};

} // namespace

std::span<const EntryLine> entryLines()
{
    return kEntryLines;
}
