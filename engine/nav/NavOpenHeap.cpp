/*
 * A binary min-heap of node indices ordered by key, where slot i has its children at 2i+1 and
 * 2i+2. Each write of an entry also records its slot in slotOf_, so DecreaseKey finds a node
 * without searching. Resize sets both array sizes; pushes and pops then allocate nothing.
 */
#include "engine/nav/NavOpenHeap.h"

#include <cassert>

namespace engine {

void NavOpenHeap::Resize(int nodeCount, int capacity) {
    assert(nodeCount >= 0 && capacity >= 0 && capacity <= nodeCount &&
           "NavOpenHeap::Resize needs 0 <= capacity <= node count");
    entries_.assign(static_cast<size_t>(capacity), Entry{0.0f, 0});
    slotOf_.assign(static_cast<size_t>(nodeCount), 0);
    size_ = 0;
}

void NavOpenHeap::Push(int node, float key) {
    assert(size_ < Capacity() && "NavOpenHeap is full: push each node at most once per search");
    SiftUp(size_++, Entry{key, node});
}

int NavOpenHeap::Pop() {
    assert(size_ > 0 && "NavOpenHeap::Pop on an empty heap");
    const int top = entries_[0].node;
    --size_;
    // The last entry refills the root: keys 1, 3, 2 pop 1, then 2 sinks from slot 0 and stays
    // above 3.
    if (size_ > 0)
        SiftDown(0, entries_[static_cast<size_t>(size_)]);
    return top;
}

void NavOpenHeap::DecreaseKey(int node, float key) {
    // Pop leaves the old slot behind, so this value means something only while the node is queued.
    const int slot = slotOf_[static_cast<size_t>(node)];
    assert(slot < size_ && entries_[static_cast<size_t>(slot)].node == node &&
           "NavOpenHeap::DecreaseKey on a node that is not in the heap");
    // Sifts up only, so a key larger than the current one would break the heap order.
    SiftUp(slot, Entry{key, node});
}

// Both sifts carry the moving entry and write it once at its final slot. They work through
// plain pointers held in locals: the slot writes could otherwise alias the entries and make
// every step read the vectors' bounds again.
void NavOpenHeap::SiftUp(int slot, Entry entry) {
    Entry* const entries = entries_.data();
    int32_t* const slotOf = slotOf_.data();
    while (slot > 0) {
        const int parent = (slot - 1) / 2;
        const Entry above = entries[parent];
        if (above.key <= entry.key)
            break;
        entries[slot] = above;
        slotOf[above.node] = slot;
        slot = parent;
    }
    entries[slot] = entry;
    slotOf[entry.node] = slot;
}

void NavOpenHeap::SiftDown(int slot, Entry entry) {
    Entry* const entries = entries_.data();
    int32_t* const slotOf = slotOf_.data();
    const int size = size_;
    for (;;) {
        int child = 2 * slot + 1;
        if (child >= size)
            break;
        // The smaller child must rise, or it would end up below a larger sibling.
        if (child + 1 < size && entries[child + 1].key < entries[child].key)
            ++child;
        const Entry below = entries[child];
        if (entry.key <= below.key)
            break;
        entries[slot] = below;
        slotOf[below.node] = slot;
        slot = child;
    }
    entries[slot] = entry;
    slotOf[entry.node] = slot;
}

}  // namespace engine
