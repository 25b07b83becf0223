#pragma once
// Coroutine frames come from free lists of a few size classes, so starting a
// routine in play reuses memory instead of touching the heap. Blocks are never
// given back to the system; the lists only grow to the peak in use, or are
// filled ahead of it at a load (Reserve).
#include <cstddef>

namespace engine {

class RoutineFrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
    // Makes sure `blocks` frames of every size class up to kReservedClassSize exist,
    // in use or free (allocates the ones missing). Larger frames are rare enough
    // to come from the heap at their first use.
    static constexpr std::size_t kReservedClassSize = 512;
    static void Reserve(std::size_t blocks);
};

}  // namespace engine
