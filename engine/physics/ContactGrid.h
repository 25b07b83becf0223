#pragma once
// A sparse uniform grid of cubic cells over all of space, for the broad phase
// of trigger contacts. Items (small integers chosen by the caller) are filed
// under every cell their bounds touch; a query walks the items of one cell.
//
// Only cells that hold items exist: an open-addressing hash table (linear
// probing, backward-shift deletion) maps a cell to a singly linked list whose
// links come from one pool with a free list. Once the table and the pool have
// grown to the largest number of occupied cells and filings seen, inserting
// and removing allocate nothing.
//
// Cell coordinates are clamped to +/-2^20 cells, so very distant items share
// the outermost cells; that costs speed, never correctness, because the caller
// tests the shapes themselves.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

class ContactGrid {
public:
    struct Cell {
        int x = 0;
        int y = 0;
        int z = 0;
        bool operator==(const Cell&) const = default;
    };
    // Inclusive on both ends; the default range is empty.
    struct CellRange {
        Cell min{0, 0, 0};
        Cell max{-1, -1, -1};
        bool Empty() const { return min.x > max.x; }
        int64_t CellCount() const;
        bool operator==(const CellRange&) const = default;
    };

    // cellSize > 0, in world units.
    explicit ContactGrid(float cellSize);

    float CellSize() const { return cellSize_; }
    // Changes the cell size; every item is dropped and must be inserted again.
    void SetCellSize(float cellSize);

    Cell CellOf(const Vec3& point) const {
        return Cell{Coordinate(point.x), Coordinate(point.y), Coordinate(point.z)};
    }
    CellRange RangeOf(const Aabb& bounds) const {
        return CellRange{CellOf(bounds.min), CellOf(bounds.max)};
    }

    // Files `item` under every cell of `range`; Remove must get the same range.
    void Insert(uint32_t item, const CellRange& range);
    void Remove(uint32_t item, const CellRange& range);

    // Calls visit(item) for each item filed under `cell`. Visit must not change the grid.
    template <typename Visit>
    void ForEachItem(const Cell& cell, Visit&& visit) const {
        const size_t bucket = Find(Key(cell));
        if (bucket == kNoBucket)
            return;
        for (uint32_t link = buckets_[bucket].head; link != kNoLink; link = links_[link].next) {
            visit(links_[link].item);
        }
    }

    // Drops every item, keeping the memory for reuse.
    void Clear();
    size_t OccupiedCells() const { return used_; }
    void Reserve(size_t cells, size_t filings);

private:
    static constexpr uint64_t kEmptyKey = ~uint64_t{0};
    static constexpr uint32_t kNoLink = ~uint32_t{0};
    static constexpr size_t kNoBucket = ~size_t{0};

    struct Bucket {
        uint64_t key = kEmptyKey;
        uint32_t head = kNoLink;
    };
    struct Link {
        uint32_t item;
        uint32_t next;
    };

    static constexpr int kCellLimit = 1 << 20;

    // floor(world / cell size), clamped first so that the cast is defined; NaN lands
    // on the low limit. Inline and without a library call: it runs for every candidate.
    int Coordinate(float world) const {
        float cell = world * inverseCellSize_;
        if (!(cell >= static_cast<float>(-kCellLimit)))
            cell = static_cast<float>(-kCellLimit);
        if (cell > static_cast<float>(kCellLimit - 1))
            cell = static_cast<float>(kCellLimit - 1);
        const int truncated = static_cast<int>(cell);  // rounds towards zero
        return truncated - (static_cast<float>(truncated) > cell ? 1 : 0);
    }
    static uint64_t Key(const Cell& cell);
    static size_t Hash(uint64_t key);
    size_t Find(uint64_t key) const;
    size_t FindOrAdd(uint64_t key);
    void EraseBucket(size_t index);
    void Rehash(size_t capacity);
    void File(uint32_t item, const Cell& cell);
    void Unfile(uint32_t item, const Cell& cell);

    float cellSize_;
    float inverseCellSize_;
    std::vector<Bucket> buckets_;  // capacity a power of two, at most half full
    size_t used_ = 0;
    std::vector<Link> links_;
    uint32_t freeLink_ = kNoLink;
};

}  // namespace engine
