// The commit list comes from the code host's API: any body gives one of the texts of the upload
// time's card, never a crash.
#include "fuzz_response.h"
#include "info/app_info.h"

#include <QTimeZone>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (AppInfo::lastUploadText(fuzzedResponse(data, size), QTimeZone::utc()).isEmpty())
        std::abort(); // the card always has something to say
    return 0;
}
