#pragma once

#include <cstddef>

// Asks the kernel to back a block with huge pages where it can; elsewhere, or where the system
// has none, the block stays as it is.
void adviseHugePages(void* block, std::size_t bytes) noexcept;
