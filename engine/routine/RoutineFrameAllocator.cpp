/*
 * Rounds a request up to a size class and pops that class's free list; the heap serves an empty
 * list and sizes above 4096 bytes. Free pushes a block back on the list Allocate would pop.
 */
#include "engine/routine/RoutineFrameAllocator.h"

#include <new>

namespace engine {
namespace {

constexpr std::size_t kClassSizes[] = {128, 256, 512, 1024, 2048, 4096};
constexpr int kClassCount = sizeof(kClassSizes) / sizeof(kClassSizes[0]);

// The link lies in the free block itself, so the lists need no extra storage.
struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* freeLists[kClassCount] = {};
std::size_t made[kClassCount] = {};  // blocks of each class ever made, in use or free

int ClassOf(std::size_t size) {
    for (int i = 0; i < kClassCount; ++i) {
        if (size <= kClassSizes[i]) return i;
    }
    return -1;
}

}  // namespace

void* RoutineFrameAllocator::Allocate(std::size_t size) {
    const int cls = ClassOf(size);
    if (cls < 0) return ::operator new(size);
    if (FreeBlock* block = freeLists[cls]) {
        freeLists[cls] = block->next;
        return block;
    }
    ++made[cls];
    return ::operator new(kClassSizes[cls]);
}

void RoutineFrameAllocator::Reserve(std::size_t blocks) {
    for (int cls = 0; cls < kClassCount && kClassSizes[cls] <= kReservedClassSize; ++cls) {
        // Blocks in use count too: with 6 made, Reserve(10) adds 4.
        for (; made[cls] < blocks; ++made[cls]) {
            auto* block = static_cast<FreeBlock*>(::operator new(kClassSizes[cls]));
            block->next = freeLists[cls];
            freeLists[cls] = block;
        }
    }
}

// `size` must be the one given to Allocate, since it picks the list: 300 means class 2, a 512 byte
// block.
void RoutineFrameAllocator::Free(void* block, std::size_t size) {
    const int cls = ClassOf(size);
    if (cls < 0) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = freeLists[cls];
    freeLists[cls] = free;
}

}  // namespace engine
