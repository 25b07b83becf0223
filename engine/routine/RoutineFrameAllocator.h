#pragma once
// Coroutine frames come from free lists of a few size classes, so starting a
// routine in play reuses memory instead of touching the heap. Blocks are never
// given back to the system; the lists only grow to the peak in use.
#include <cstddef>

namespace engine {

class RoutineFrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

}  // namespace engine
