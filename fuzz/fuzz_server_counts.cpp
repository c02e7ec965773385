// count.json comes from the data repository: any body either gives the eight counts or fails
// with an exception the Databases tab takes as "no server counts".
#include "fuzz_response.h"
#include "info/database_counts.h"

#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        if (TableCounts::readServerCounts(fuzzedResponse(data, size)).size() != 8)
            std::abort(); // read counts are always the eight cards'
    } catch (const std::runtime_error&) {
    }
    return 0;
}
