/*
 * Keeps lists of small integers per grid cell, so that a caller can find what lies near a place
 * without scanning everything. Insert and Remove walk a cell range and hand its cells to File and
 * Unfile, which turn the cell into a 64-bit key, look up its bucket and edit the list hanging from
 * it. Buckets hold indices into the link pool, so the table can grow or shift entries without
 * touching the lists. A bucket goes as soon as its list is empty, which keeps probe runs short.
 */
#include "engine/physics/ContactGrid.h"

#include <cassert>
#include <cmath>

namespace engine {
namespace {

// A power of two, because probing wraps with size - 1 as a bit mask.
constexpr size_t kInitialBuckets = 256;

template <typename Fn>
void ForEachCell(const ContactGrid::CellRange& range, Fn&& fn) {
    for (int z = range.min.z; z <= range.max.z; ++z) {
        for (int y = range.min.y; y <= range.max.y; ++y) {
            for (int x = range.min.x; x <= range.max.x; ++x) fn(ContactGrid::Cell{x, y, z});
        }
    }
}

}  // namespace

// Both ends count, hence the + 1: (0,0,0) to (1,2,0) is 2 * 3 * 1 = 6 cells.
int64_t ContactGrid::CellRange::CellCount() const {
    if (Empty())
        return 0;
    return int64_t{max.x - min.x + 1} * (max.y - min.y + 1) * (max.z - min.z + 1);
}

ContactGrid::ContactGrid(float cellSize) : cellSize_(1.0f), inverseCellSize_(1.0f) {
    SetCellSize(cellSize);
    buckets_.resize(kInitialBuckets);
}

void ContactGrid::SetCellSize(float cellSize) {
    assert(cellSize > 0.0f && std::isfinite(cellSize) &&
           "ContactGrid cell size must be a positive number of world units");
    cellSize_ = cellSize;
    inverseCellSize_ = 1.0f / cellSize;
    // Filings made under the old size sit in cells that no longer match their positions.
    Clear();
}

void ContactGrid::Insert(uint32_t item, const CellRange& range) {
    ForEachCell(range, [&](const Cell& cell) { File(item, cell); });
}

void ContactGrid::Remove(uint32_t item, const CellRange& range) {
    ForEachCell(range, [&](const Cell& cell) { Unfile(item, cell); });
}

void ContactGrid::Clear() {
    for (Bucket& bucket : buckets_) bucket = Bucket{};
    used_ = 0;
    links_.clear();
    // The free list points into the pool just emptied, so it has to go with it.
    freeLink_ = kNoLink;
}

// Doubling from the current size keeps a power of two, and twice the cells keeps the table half
// empty: 2048 cells grow 256 buckets to 4096.
void ContactGrid::Reserve(size_t cells, size_t filings) {
    size_t capacity = buckets_.size();
    while (capacity < cells * 2) capacity *= 2;
    if (capacity != buckets_.size())
        Rehash(capacity);
    links_.reserve(filings);
}

uint64_t ContactGrid::Key(const Cell& cell) {
    // 21 bits a coordinate, offset to be non-negative; never equal to kEmptyKey.
    const auto part = [](int c) { return static_cast<uint64_t>(c + kCellLimit) & 0x1FFFFF; };
    // Three parts of 21 bits fill 63, so the top bit stays clear, while kEmptyKey has it set.
    return part(cell.x) | (part(cell.y) << 21) | (part(cell.z) << 42);
}

size_t ContactGrid::Hash(uint64_t key) {
    // The finaliser of splitmix64: neighbouring cells land far apart.
    key ^= key >> 30;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 27;
    key *= 0x94D049BB133111EBull;
    key ^= key >> 31;
    return static_cast<size_t>(key);
}

// The search ends because at least half of the buckets are empty.
size_t ContactGrid::Find(uint64_t key) const {
    const size_t mask = buckets_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (buckets_[i].key == key)
            return i;
        if (buckets_[i].key == kEmptyKey)
            return kNoBucket;
    }
}

size_t ContactGrid::FindOrAdd(uint64_t key) {
    // Grows before probing, even if the key turns out to be present: with 256 buckets the 128th
    // cell fits, and the next call doubles the table. Bucket indices taken earlier are stale after
    // that.
    if ((used_ + 1) * 2 > buckets_.size())
        Rehash(buckets_.size() * 2);
    const size_t mask = buckets_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (buckets_[i].key == key)
            return i;
        if (buckets_[i].key == kEmptyKey) {
            buckets_[i].key = key;
            ++used_;
            return i;
        }
    }
}

void ContactGrid::EraseBucket(size_t index) {
    // Pull later members of the probe run back so that no lookup meets a gap
    // before its key: an entry moves into the hole unless its home lies
    // cyclically in (hole, entry].
    const size_t mask = buckets_.size() - 1;
    size_t hole = index;
    for (size_t i = (hole + 1) & mask; buckets_[i].key != kEmptyKey; i = (i + 1) & mask) {
        const size_t home = Hash(buckets_[i].key) & mask;
        // With 8 buckets and hole 2, an entry at 3 with home 2 moves back and the hole becomes 3;
        // an entry at 4 with home 4 then stays. The second form handles runs that wrap past the
        // last bucket.
        const bool staysPut = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
        if (staysPut)
            continue;
        buckets_[hole] = buckets_[i];
        hole = i;
    }
    buckets_[hole] = Bucket{};
    --used_;
}

void ContactGrid::Rehash(size_t capacity) {
    std::vector<Bucket> old(capacity);
    old.swap(buckets_);
    const size_t mask = capacity - 1;
    for (const Bucket& bucket : old) {
        if (bucket.key == kEmptyKey)
            continue;
        size_t i = Hash(bucket.key) & mask;
        while (buckets_[i].key != kEmptyKey) i = (i + 1) & mask;
        buckets_[i] = bucket;
    }
}

void ContactGrid::File(uint32_t item, const Cell& cell) {
    uint32_t link;
    if (freeLink_ != kNoLink) {
        link = freeLink_;
        freeLink_ = links_[link].next;
    } else {
        link = static_cast<uint32_t>(links_.size());
        links_.push_back(Link{});
    }
    // Taken after any growth, so the reference holds while the new link becomes the list's head.
    Bucket& bucket = buckets_[FindOrAdd(Key(cell))];
    links_[link] = Link{item, bucket.head};
    bucket.head = link;
}

void ContactGrid::Unfile(uint32_t item, const Cell& cell) {
    const size_t index = Find(Key(cell));
    assert(index != kNoBucket && "ContactGrid::Remove got a range the item was not inserted with");
    if (index == kNoBucket)
        return;
    Bucket& bucket = buckets_[index];
    // Walking the address of the incoming index lets the head and a middle link be cut out by the
    // same assignment.
    for (uint32_t* at = &bucket.head; *at != kNoLink; at = &links_[*at].next) {
        const uint32_t link = *at;
        if (links_[link].item != item)
            continue;
        *at = links_[link].next;
        links_[link].next = freeLink_;
        freeLink_ = link;
        break;
    }
    if (bucket.head == kNoLink)
        EraseBucket(index);
}

}  // namespace engine
