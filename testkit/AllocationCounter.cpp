#include "testkit/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because a library may allocate on a thread of its own while a frame is counted.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* AllocateOrNull(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void* Allocate(std::size_t size) {
    if (void* block = AllocateOrNull(size))
        return block;
    throw std::bad_alloc();
}

}  // namespace

// GCC pairs these by name only and takes the malloc/free inside for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms too (std::stable_sort's buffer is one): under AddressSanitizer the
// runtime would supply its own, and a block from its new freed here reads as a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace engine::testing {

void AllocationCounter::Start() {
    allocations.store(0, std::memory_order_relaxed);
    counting.store(true, std::memory_order_relaxed);
}

long AllocationCounter::Stop() {
    counting.store(false, std::memory_order_relaxed);
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace engine::testing
