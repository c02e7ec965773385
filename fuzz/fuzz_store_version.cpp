// The store page is a large page from a server we do not control: whatever it holds, however
// deep it nests, the store card gets one of its texts, never a crash.
#include "fuzz_response.h"
#include "info/app_info.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (AppInfo::storeVersionText(fuzzedResponse(data, size)).isEmpty())
        std::abort(); // the card always has something to say
    return 0;
}
