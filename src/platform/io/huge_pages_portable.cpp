#include "platform/io/huge_pages.h"

// Without a way to ask, the block keeps the system's usual pages.
void adviseHugePages(void*, std::size_t) noexcept {}
