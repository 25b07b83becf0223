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
    if (size_ > 0)
        SiftDown(0, entries_[static_cast<size_t>(size_)]);
    return top;
}

void NavOpenHeap::DecreaseKey(int node, float key) {
    const int slot = slotOf_[static_cast<size_t>(node)];
    assert(slot < size_ && entries_[static_cast<size_t>(slot)].node == node &&
           "NavOpenHeap::DecreaseKey on a node that is not in the heap");
    SiftUp(slot, Entry{key, node});
}

// Both sifts carry the moving entry and write it once at its final slot.
void NavOpenHeap::SiftUp(int slot, Entry entry) {
    while (slot > 0) {
        const int parent = (slot - 1) / 2;
        const Entry& above = entries_[static_cast<size_t>(parent)];
        if (above.key <= entry.key)
            break;
        Place(slot, above);
        slot = parent;
    }
    Place(slot, entry);
}

void NavOpenHeap::SiftDown(int slot, Entry entry) {
    for (;;) {
        int child = 2 * slot + 1;
        if (child >= size_)
            break;
        if (child + 1 < size_ && entries_[static_cast<size_t>(child + 1)].key <
                                     entries_[static_cast<size_t>(child)].key) {
            ++child;
        }
        const Entry& below = entries_[static_cast<size_t>(child)];
        if (entry.key <= below.key)
            break;
        Place(slot, below);
        slot = child;
    }
    Place(slot, entry);
}

}  // namespace engine
