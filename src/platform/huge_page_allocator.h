#pragma once

#include "platform/io/huge_pages.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// Large result buffers (300,000 rows are tens of megabytes) cost more in first-touch page faults
// than in copying rows. Blocks of 2 MB and more are asked for in huge pages, where the kernel
// allows it; smaller ones come from the usual heap.
template <typename T> class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePage) {
            if (void* block = std::malloc(bytes))
                return static_cast<T*>(block);
            throw std::bad_alloc();
        }
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* block = std::aligned_alloc(kHugePage, rounded);
        if (!block)
            throw std::bad_alloc();
        adviseHugePages(block, rounded);
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t) noexcept { std::free(block); }

    template <typename U> bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }

private:
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
};
