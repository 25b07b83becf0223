#pragma once
// The walkability layer of the navigation grid: square cells in rows along x,
// one row per step in z, each holding how many shapes block it (0 = walkable).
// Counting instead of a flag lets carving obstacles stamp and unstamp their
// cells in any order, cheaply and without a rebuild. Points are Vec2(x, z).
//
// A shape covers a cell when the cell's centre lies inside the shape grown by
// the margin. Cell (x, z) spans [min + (x, z) * cellSize, min + (x + 1, z + 1) * cellSize).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/nav/NavFootprint.h"

namespace engine {

class NavCells {
public:
    struct Coord {
        int x = 0;
        int z = 0;
        bool operator==(const Coord&) const = default;
    };
    struct TraceHit {
        bool hit = false;
        float fraction = 1.0f;  // along the segment, where the first blocked cell is entered
        Vec2 normal{0.0f};      // outward normal of the blocked cell's face that was met
    };

    // Sizes the layer (allocates); every cell is walkable afterwards.
    void Configure(Vec2 minCorner, int width, int depth, float cellSize);

    int Width() const { return width_; }
    int Depth() const { return depth_; }
    int CellCount() const { return width_ * depth_; }
    float CellSize() const { return cellSize_; }

    bool Contains(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
    int Index(int x, int z) const { return z * width_ + x; }
    Coord CoordOf(int index) const { return {index % width_, index / width_}; }
    // The cell under `point`; may lie outside the layer.
    Coord CellOf(Vec2 point) const;
    Vec2 CellMin(Coord cell) const;
    Vec2 CellCenter(Coord cell) const;
    // The point of the cell nearest to `point`, kept just inside the cell so
    // that CellOf of the result is the same cell.
    Vec2 NearestPointInCell(Coord cell, Vec2 point) const;

    bool Walkable(int x, int z) const { return Contains(x, z) && blockers_[Index(x, z)] == 0; }
    bool Walkable(Coord cell) const { return Walkable(cell.x, cell.z); }
    bool Walkable(Vec2 point) const { return Walkable(CellOf(point)); }
    bool WalkableIndex(int index) const { return blockers_[index] == 0; }

    // Every cell blocked once (no walkable area yet) or free.
    void Fill(bool blocked);
    // Frees the cells of `footprint` entirely (a walkable area).
    void Open(const NavFootprint& footprint);
    // Adds `delta` (+1 or -1) to the blocker count of the cells of `footprint` grown by `margin`.
    // True when some cell turned blocked or free by it; TurnedCells() then lists those cells
    // in the order they were stamped, until the next stamp.
    bool Stamp(const NavFootprint& footprint, float margin, int delta);
    std::span<const int32_t> TurnedCells() const {
        return {turned_.data(), static_cast<size_t>(turnedCount_)};
    }

    // The point nearest to `point` (on the ground) within `maxDistance` of a cell
    // that `accept(x, z)` takes, the cell being inside the layer: `point` itself
    // when its own cell is taken. Of points equally near, the first found wins
    // unless `prefer(candidate, best)` says otherwise. False when there is none.
    template <typename Accept, typename Prefer>
    bool NearestPoint(Vec2 point, float maxDistance, Accept&& accept, Prefer&& prefer,
                      Vec2& result) const;

    // Walks the cells the segment a-b passes, including both cells beside it
    // where it passes exactly through a cell corner, and reports the first
    // blocked one. A start outside the walkable cells is a hit at fraction 0.
    TraceHit Trace(Vec2 a, Vec2 b) const;

    // Calls `visit(index)` for every cell of the layer that `footprint` grown by `margin` covers.
    template <typename Visit>
    void ForEachCovered(const NavFootprint& footprint, float margin, Visit&& visit) const;

private:
    Vec2 min_{0.0f};
    float cellSize_ = 1.0f;
    float inverseCellSize_ = 1.0f;
    int width_ = 0;
    int depth_ = 0;
    std::vector<uint16_t> blockers_;
    std::vector<int32_t> turned_;  // sized for every cell, so a stamp never allocates
    int turnedCount_ = 0;
};

template <typename Accept, typename Prefer>
bool NavCells::NearestPoint(Vec2 point, float maxDistance, Accept&& accept, Prefer&& prefer,
                            Vec2& result) const {
    const Coord at = CellOf(point);
    if (Contains(at.x, at.z) && accept(at.x, at.z)) {
        result = point;
        return true;
    }
    // Rings of cells around the point's cell, nearest first, from the first
    // ring that reaches the layer. Every cell of ring r is at least (r - 1)
    // cells away, which ends the search early.
    const int lastX = width_ - 1;
    const int lastZ = depth_ - 1;
    const int firstRing = std::max({1, -at.x, at.x - lastX, -at.z, at.z - lastZ});
    const int lastRing = std::max({at.x, lastX - at.x, at.z, lastZ - at.z});
    const int reachRing = static_cast<int>(std::ceil(std::min(maxDistance / cellSize_, 1e8f))) + 1;
    const int rings = std::min(reachRing, lastRing);
    // Squared distances in double: a far point and a huge radius must not overflow.
    const double reach = static_cast<double>(maxDistance);
    double best = reach * reach;
    bool found = false;
    const auto consider = [&](int x, int z) {
        if (!Contains(x, z) || !accept(x, z))
            return;
        const Vec2 candidate = NearestPointInCell({x, z}, point);
        const double dx = static_cast<double>(candidate.x) - static_cast<double>(point.x);
        const double dz = static_cast<double>(candidate.y) - static_cast<double>(point.y);
        const double distance = dx * dx + dz * dz;
        if (distance < best || (!found && distance <= best) ||
            (distance == best && prefer(candidate, result))) {
            best = distance;
            result = candidate;
            found = true;
        }
    };
    for (int r = firstRing; r <= rings; ++r) {
        const double bound = static_cast<double>(r - 1) * static_cast<double>(cellSize_);
        if (found && best < bound * bound)
            break;
        const int x0 = std::max(at.x - r, 0);
        const int x1 = std::min(at.x + r, lastX);
        const int z0 = std::max(at.z - r + 1, 0);
        const int z1 = std::min(at.z + r - 1, lastZ);
        for (int x = x0; x <= x1; ++x) {
            consider(x, at.z - r);
            consider(x, at.z + r);
        }
        for (int z = z0; z <= z1; ++z) {
            consider(at.x - r, z);
            consider(at.x + r, z);
        }
    }
    return found;
}

template <typename Visit>
void NavCells::ForEachCovered(const NavFootprint& footprint, float margin, Visit&& visit) const {
    Vec2 low;
    Vec2 high;
    footprint.Bounds(margin, low, high);
    // Cells whose centres can fall inside the bounds.
    const Coord first = CellOf(low - Vec2(0.5f * cellSize_));
    const Coord last = CellOf(high + Vec2(0.5f * cellSize_));
    const int x0 = std::max(first.x, 0);
    const int z0 = std::max(first.z, 0);
    const int x1 = std::min(last.x, width_ - 1);
    const int z1 = std::min(last.z, depth_ - 1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            if (footprint.Contains(CellCenter({x, z}), margin))
                visit(Index(x, z));
        }
    }
}

}  // namespace engine
