#pragma once
// The open list of the path search: a binary min-heap of node indices keyed
// by estimated total cost, with its capacity fixed when it is sized. It knows
// where each node sits, so a node whose cost drops moves up in place instead
// of being pushed twice; hence a search never holds more entries than nodes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class NavOpenHeap {
public:
    // For nodes numbered 0..nodeCount-1, at most `capacity` of them in the heap
    // at once (allocates); empties the heap.
    void Resize(int nodeCount, int capacity);
    void Clear() { size_ = 0; }
    bool Empty() const { return size_ == 0; }
    int Size() const { return size_; }
    int Capacity() const { return static_cast<int>(entries_.size()); }

    // `node` must not be in the heap already.
    void Push(int node, float key);
    // The node with the smallest key; the heap must not be empty.
    int Pop();
    // Lowers the key of a node that is in the heap.
    void DecreaseKey(int node, float key);

private:
    struct Entry {
        float key;
        int32_t node;
    };

    void SiftUp(int slot, Entry entry);
    void SiftDown(int slot, Entry entry);

    std::vector<Entry> entries_;
    std::vector<int32_t> slotOf_;  // valid only for nodes in the heap
    int size_ = 0;
};

}  // namespace engine
