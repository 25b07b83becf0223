#include "testkit/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

bool g_counting = false;
long g_allocations = 0;

}  // namespace

// GCC pairs these by name only and takes the malloc/free inside for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting)
        ++g_allocations;
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace engine::testing {

void AllocationCounter::Start() {
    g_allocations = 0;
    g_counting = true;
}

long AllocationCounter::Stop() {
    g_counting = false;
    return g_allocations;
}

}  // namespace engine::testing
