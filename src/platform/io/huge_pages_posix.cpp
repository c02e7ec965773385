#include "platform/io/huge_pages.h"

#include <sys/mman.h>

void adviseHugePages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) noexcept
{
#ifdef MADV_HUGEPAGE
    // Only advice: a kernel without transparent huge pages refuses it, and the block still works.
    ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
}
