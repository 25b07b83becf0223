#include "engine/nav/NavCells.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/nav/NavFootprint.h"

namespace engine {

namespace {

// How far inside a cell points handed out are kept, as a share of the cell.
constexpr float kInset = 1e-3f;
// Two crossings closer than this (in segment fractions) count as one corner crossing.
constexpr float kCornerTolerance = 1e-6f;
// No cell number goes beyond this, whatever the point.
constexpr float kFarCells = 1e8f;

}  // namespace

void NavCells::Configure(Vec2 minCorner, int width, int depth, float cellSize) {
    assert(width > 0 && depth > 0 && cellSize > 0.0f && "NavCells needs a positive size");
    min_ = minCorner;
    width_ = width;
    depth_ = depth;
    cellSize_ = cellSize;
    inverseCellSize_ = 1.0f / cellSize;
    blockers_.assign(static_cast<size_t>(width) * static_cast<size_t>(depth), 0);
    turned_.assign(blockers_.size(), 0);
    turnedCount_ = 0;
}

NavCells::Coord NavCells::CellOf(Vec2 point) const {
    // Far-off points are pulled in so that cell numbers and their differences
    // stay well inside int.
    const Vec2 grid =
        glm::clamp((point - min_) * inverseCellSize_, Vec2(-kFarCells), Vec2(kFarCells));
    return {static_cast<int>(std::floor(grid.x)), static_cast<int>(std::floor(grid.y))};
}

Vec2 NavCells::CellMin(Coord cell) const {
    return min_ + Vec2(static_cast<float>(cell.x), static_cast<float>(cell.z)) * cellSize_;
}

Vec2 NavCells::CellCenter(Coord cell) const {
    return CellMin(cell) + Vec2(0.5f * cellSize_);
}

Vec2 NavCells::NearestPointInCell(Coord cell, Vec2 point) const {
    const Vec2 low = CellMin(cell) + Vec2(kInset * cellSize_);
    const Vec2 high = CellMin(cell) + Vec2((1.0f - kInset) * cellSize_);
    return glm::clamp(point, low, high);
}

void NavCells::Fill(bool blocked) {
    std::fill(blockers_.begin(), blockers_.end(), static_cast<uint16_t>(blocked ? 1 : 0));
}

void NavCells::Open(const NavFootprint& footprint) {
    ForEachCovered(footprint, 0.0f, [this](int index) { blockers_[index] = 0; });
}

bool NavCells::Stamp(const NavFootprint& footprint, float margin, int delta) {
    turnedCount_ = 0;
    ForEachCovered(footprint, margin, [this, delta](int index) {
        const int before = blockers_[index];
        const int count = before + delta;
        assert(count >= 0 && count <= std::numeric_limits<uint16_t>::max() &&
               "unbalanced navigation stamp: every -1 must undo an earlier +1 of the same shape");
        blockers_[index] = static_cast<uint16_t>(std::clamp(count, 0, 0xFFFF));
        if ((before == 0) != (blockers_[index] == 0))
            turned_[static_cast<size_t>(turnedCount_++)] = index;
    });
    return turnedCount_ > 0;
}

NavCells::TraceHit NavCells::Trace(Vec2 a, Vec2 b) const {
    const Vec2 ga = (a - min_) * inverseCellSize_;
    const Vec2 gb = (b - min_) * inverseCellSize_;
    Coord cell = CellOf(a);
    const Coord end = CellOf(b);
    if (!Walkable(cell))
        return {true, 0.0f, Vec2(0.0f)};

    // Grid traversal: tMax is the fraction at which the segment crosses the
    // next cell boundary on each axis, tDelta the fraction between boundaries.
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const Vec2 d = gb - ga;
    const int stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
    const int stepZ = d.y > 0.0f ? 1 : (d.y < 0.0f ? -1 : 0);
    const float tDeltaX = stepX != 0 ? 1.0f / std::abs(d.x) : kNever;
    const float tDeltaZ = stepZ != 0 ? 1.0f / std::abs(d.y) : kNever;
    float tMaxX = stepX > 0   ? (static_cast<float>(cell.x + 1) - ga.x) * tDeltaX
                  : stepX < 0 ? (ga.x - static_cast<float>(cell.x)) * tDeltaX
                              : kNever;
    float tMaxZ = stepZ > 0   ? (static_cast<float>(cell.z + 1) - ga.y) * tDeltaZ
                  : stepZ < 0 ? (ga.y - static_cast<float>(cell.z)) * tDeltaZ
                              : kNever;

    const Vec2 normalX(static_cast<float>(-stepX), 0.0f);
    const Vec2 normalZ(0.0f, static_cast<float>(-stepZ));
    // The cells to the end are one per axis step; the cap only guards against rounding.
    const int maxSteps = std::abs(end.x - cell.x) + std::abs(end.z - cell.z) + 4;
    for (int i = 0; i < maxSteps && !(cell == end); ++i) {
        const float t = std::min(tMaxX, tMaxZ);
        if (t > 1.0f)
            break;  // rounding put `end` one cell off; the segment is done
        Vec2 normal;
        if (std::abs(tMaxX - tMaxZ) <= kCornerTolerance) {
            // Through a corner: both cells beside the corner must be free, or
            // the segment would slip between two blocked cells.
            if (!Walkable(cell.x + stepX, cell.z))
                return {true, t, normalX};
            if (!Walkable(cell.x, cell.z + stepZ))
                return {true, t, normalZ};
            cell.x += stepX;
            cell.z += stepZ;
            tMaxX += tDeltaX;
            tMaxZ += tDeltaZ;
            normal = normalX;
        } else if (tMaxX < tMaxZ) {
            cell.x += stepX;
            tMaxX += tDeltaX;
            normal = normalX;
        } else {
            cell.z += stepZ;
            tMaxZ += tDeltaZ;
            normal = normalZ;
        }
        if (!Walkable(cell))
            return {true, t, normal};
    }
    return {};
}

}  // namespace engine
