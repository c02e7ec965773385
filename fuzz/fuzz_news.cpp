// The news comes from two servers we do not control: whatever they send, in whatever charset
// they name, it is read into items or refused, and sorted, without a crash.
#include "fuzz_response.h"
#include "info/news.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NewsFeed::SourceItems read = NewsFeed::readSource(fuzzedResponse(data, size));
    NewsFeed::sortItems(read.items);
    return 0;
}
