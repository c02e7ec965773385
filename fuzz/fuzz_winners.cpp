// The Foxhunt winners come from the data repository or the makers' service: any body is either a
// list of winners or fails with an exception the winners screen shows as a failure.
#include "foxhunt/winners_list.h"
#include "fuzz_response.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)Foxhunt::readWinners(fuzzedResponse(data, size));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
