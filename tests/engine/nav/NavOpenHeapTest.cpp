#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/nav/NavOpenHeap.h"

namespace engine {
namespace {

// Pops come out in key order after a mix of pushes and key decreases, which is
// what keeps the path search optimal.
TEST(NavOpenHeapTest, PopsInKeyOrderAfterDecreases) {
    constexpr int kNodes = 500;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> key(0.0f, 1000.0f);
    NavOpenHeap heap;
    heap.Resize(kNodes, kNodes);

    std::vector<float> keys(kNodes);
    for (int node = 0; node < kNodes; ++node) {
        keys[node] = key(rng);
        heap.Push(node, keys[node]);
    }
    for (int node = 0; node < kNodes; node += 3) {
        keys[node] *= 0.25f;
        heap.DecreaseKey(node, keys[node]);
    }
    EXPECT_EQ(heap.Size(), kNodes);

    std::vector<float> popped;
    while (!heap.Empty()) popped.push_back(keys[heap.Pop()]);
    ASSERT_EQ(popped.size(), static_cast<size_t>(kNodes));
    EXPECT_TRUE(std::is_sorted(popped.begin(), popped.end()));
}

// The capacity bounds the entries, not the node numbers: a search limited to
// a few nodes still meets nodes numbered up to the cell count.
TEST(NavOpenHeapTest, CapacityBelowNodeCountTakesAnyNodeNumber) {
    NavOpenHeap heap;
    heap.Resize(1000, 3);
    heap.Push(999, 3.0f);
    heap.Push(500, 2.0f);
    heap.Push(7, 5.0f);
    heap.DecreaseKey(7, 1.0f);
    EXPECT_EQ(heap.Capacity(), 3);
    EXPECT_EQ(heap.Pop(), 7);
    heap.Clear();
    EXPECT_TRUE(heap.Empty());
    heap.Push(998, 1.0f);
    EXPECT_EQ(heap.Pop(), 998);
}

}  // namespace
}  // namespace engine
