#include "engine/pageheap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// What the heap grows by at least, and keeps when memory at its top is
// freed: the pages of a long report reuse the memory of the earlier ones'
// transient buffers instead of faulting in new memory.
constexpr std::size_t kHeapStep = std::size_t(64) << 20;
// Buffers up to this size (a photo read whole, a page's content stream)
// come from the heap too, not from mappings of their own that are faulted
// in anew for every buffer.
constexpr int kLargestHeapBlock = 32 << 20;

} // namespace

void preparePageHeap()
{
    if (mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) != 1 || mallopt(M_TOP_PAD, int(kHeapStep)) != 1)
        return;
    // One block grows the heap by a step and a quarter now; freed, it
    // leaves the step at the heap's top, where the next allocations are carved from.
    const auto oldEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void *volatile block = malloc(kHeapStep / 4);
    free(block);
    const auto newEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (oldEnd + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = newEnd & ~(kHugePage - 1);
    // Only a hint: where the kernel has no huge pages to spare (or they are
    // switched off) the heap keeps ordinary pages.
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}

} // namespace engine

#else

namespace engine {

void preparePageHeap()
{
}

} // namespace engine

#endif
