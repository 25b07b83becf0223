#include "engine/nav/NavPathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr float kDiagonal = 1.41421356f;
// Scaling the estimate a hair above the true distance makes A* prefer, among
// equally good nodes, the one nearer the goal; paths stay within 0.1 % of the
// shortest while open fields are crossed without fanning out.
constexpr float kTieBreak = 1.0f + 1.0f / 1024.0f;

struct Step {
    int dx;
    int dz;
    float cost;
};
constexpr Step kSteps[8] = {
    {1, 0, 1.0f},      {-1, 0, 1.0f},      {0, 1, 1.0f},       {0, -1, 1.0f},
    {1, 1, kDiagonal}, {1, -1, kDiagonal}, {-1, 1, kDiagonal}, {-1, -1, kDiagonal},
};

float Octile(NavCells::Coord a, NavCells::Coord b) {
    const float dx = static_cast<float>(std::abs(a.x - b.x));
    const float dz = static_cast<float>(std::abs(a.z - b.z));
    return (std::max(dx, dz) + (kDiagonal - 1.0f) * std::min(dx, dz)) * kTieBreak;
}

float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void NavPathfinder::Resize(int cellCount, int maxNodes) {
    nodes_.assign(static_cast<size_t>(cellCount), Node{});
    chain_.assign(static_cast<size_t>(cellCount), 0);
    maxNodes_ = (maxNodes <= 0 || maxNodes > cellCount) ? cellCount : maxNodes;
    open_.Resize(cellCount, maxNodes_);
    opened_.assign(static_cast<size_t>(maxNodes_), 0);
    search_ = 0;
}

NavStatus NavPathfinder::FindPath(const NavCells& cells, NavRegions& regions, Vec2 start, Vec2 end,
                                  float height, Vec3* corners, int maxCorners, int& count) {
    count = 0;
    const NavCells::Coord startCell = cells.CellOf(start);
    if (!cells.Walkable(startCell) || nodes_.size() != static_cast<size_t>(cells.CellCount())) {
        return NavStatus::Failure(NavStatus::kInvalidParam);
    }
    const int startIndex = cells.Index(startCell.x, startCell.z);
    Vec2 target = end;
    bool reachable = Reachable(cells, regions, start, target);
    goal_ = cells.CellOf(target);
    SearchResult result = Search(cells, startIndex, end);
    if (!result.reachedGoal && regions.MaySplit()) {
        // The regions may still join what a block has cut apart since: label them as they
        // are and lead the path to the nearest point of the start's own region.
        regions.Label(cells);
        target = end;
        reachable = Reachable(cells, regions, start, target);
        goal_ = cells.CellOf(target);
        result = Search(cells, startIndex, end);
    }

    const int chainLength = CollectChain(result.last);
    const Vec2 finish =
        result.reachedGoal ? target : cells.NearestPointInCell(cells.CoordOf(result.last), end);
    bool truncated = false;
    count = PullTaut(cells, start, finish, chainLength, height, corners, maxCorners, truncated);

    NavStatus status = NavStatus::Success();
    if (!reachable || !result.reachedGoal)
        status.Add(NavStatus::kPartial);
    if (result.outOfNodes)
        status.Add(NavStatus::kOutOfNodes);
    if (truncated)
        status.Add(NavStatus::kBufferTooSmall);
    return status;
}

bool NavPathfinder::Reachable(const NavCells& cells, const NavRegions& regions, Vec2 start,
                              Vec2& target) {
    const NavCells::Coord from = cells.CellOf(start);
    const int32_t region = regions.RegionOf(cells.Index(from.x, from.z));
    const NavCells::Coord goal = cells.CellOf(target);
    if (cells.Walkable(goal) && regions.RegionOf(cells.Index(goal.x, goal.z)) == region)
        return true;
    // The start's own cell is in its region, so the ring search always ends. Of points
    // equally near the target, the one nearest the start makes the shorter walk.
    const auto inRegion = [&](int x, int z) {
        return regions.RegionOf(cells.Index(x, z)) == region;
    };
    const auto nearerStart = [start](Vec2 candidate, Vec2 best) {
        return DistanceSquared(candidate, start) < DistanceSquared(best, start);
    };
    const Vec2 end = target;
    cells.NearestPoint(end, std::numeric_limits<float>::infinity(), inRegion, nearerStart, target);
    return false;
}

void NavPathfinder::BeginSearch() {
    if (++search_ == 0) {  // the stamp wrapped: forget every old stamp once
        for (Node& node : nodes_) node.search = 0;
        search_ = 1;
    }
    open_.Clear();
    openedCount_ = 0;
}

bool NavPathfinder::Open(int index, int parent, float cost, float estimate) {
    if (openedCount_ >= maxNodes_)
        return false;
    opened_[static_cast<size_t>(openedCount_++)] = index;
    Node& node = nodes_[static_cast<size_t>(index)];
    node = Node{cost, parent, search_, false};
    open_.Push(index, cost + estimate);
    return true;
}

NavPathfinder::SearchResult NavPathfinder::Search(const NavCells& cells, int startIndex, Vec2 end) {
    BeginSearch();
    SearchResult result;
    const int goalIndex = cells.Walkable(goal_) ? cells.Index(goal_.x, goal_.z) : -1;
    Open(startIndex, -1, 0.0f, Octile(cells.CoordOf(startIndex), goal_));

    const int width = cells.Width();
    const int depth = cells.Depth();
    while (!open_.Empty()) {
        const int current = open_.Pop();
        Node& node = nodes_[static_cast<size_t>(current)];
        node.closed = true;
        if (current == goalIndex) {
            result.last = current;
            result.reachedGoal = true;
            return result;
        }
        const NavCells::Coord at = cells.CoordOf(current);
        const bool interior = at.x > 0 && at.z > 0 && at.x < width - 1 && at.z < depth - 1;
        for (const Step& step : kSteps) {
            const int nx = at.x + step.dx;
            const int nz = at.z + step.dz;
            if (!interior && !cells.Contains(nx, nz))
                continue;
            const int next = current + step.dz * width + step.dx;
            if (!cells.WalkableIndex(next))
                continue;
            // A diagonal step needs both cells it brushes past to be free.
            if (step.dx != 0 && step.dz != 0 &&
                (!cells.WalkableIndex(current + step.dx) ||
                 !cells.WalkableIndex(current + step.dz * width))) {
                continue;
            }
            const float cost = node.cost + step.cost;
            Node& neighbour = nodes_[static_cast<size_t>(next)];
            if (neighbour.search != search_) {
                if (!Open(next, current, cost, Octile({nx, nz}, goal_)))
                    result.outOfNodes = true;
            } else if (!neighbour.closed && cost < neighbour.cost) {
                neighbour.cost = cost;
                neighbour.parent = current;
                open_.DecreaseKey(next, cost + Octile({nx, nz}, goal_));
            }
        }
    }
    result.last = NearestOpened(cells, end);
    return result;
}

int NavPathfinder::NearestOpened(const NavCells& cells, Vec2 end) const {
    int nearest = opened_[0];
    float nearestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < openedCount_; ++i) {
        const int index = opened_[static_cast<size_t>(i)];
        const float distance =
            DistanceSquared(cells.NearestPointInCell(cells.CoordOf(index), end), end);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = index;
        }
    }
    return nearest;
}

int NavPathfinder::CollectChain(int last) {
    int length = 0;
    for (int index = last; index >= 0; index = nodes_[static_cast<size_t>(index)].parent) ++length;
    int slot = length;
    for (int index = last; index >= 0; index = nodes_[static_cast<size_t>(index)].parent) {
        chain_[static_cast<size_t>(--slot)] = index;
    }
    return length;
}

int NavPathfinder::PullTaut(const NavCells& cells, Vec2 start, Vec2 finish, int chainLength,
                            float height, Vec3* corners, int maxCorners, bool& truncated) const {
    const auto pointAt = [&](int i) {
        return i == chainLength - 1
                   ? finish
                   : cells.CellCenter(cells.CoordOf(chain_[static_cast<size_t>(i)]));
    };
    int count = 0;
    const auto emit = [&](Vec2 p) {
        if (count == maxCorners) {
            truncated = true;
            return false;
        }
        corners[count++] = Vec3(p.x, height, p.y);
        return true;
    };

    emit(start);
    if (chainLength == 1) {
        emit(finish);
        return count;
    }
    // From each corner, go on to a far cell of the chain still in sight: gallop
    // out in doubling steps to the first cell out of sight, then halve back to
    // the last one in sight. Only legs that were traced are taken, so the path
    // stays clear even where sight along the chain comes and goes. The next
    // cell is always in sight: neighbouring cells (and a diagonal neighbour's
    // two free side cells) form a convex walkable patch.
    const int last = chainLength - 1;
    Vec2 anchor = start;
    int at = 0;
    while (at < last) {
        const auto inSight = [&](int i) { return !cells.Trace(anchor, pointAt(i)).hit; };
        int reach = at + 1;
        int hidden = last + 1;
        for (int stride = 1; reach < last; stride *= 2) {
            const int probe = std::min(reach + stride, last);
            if (!inSight(probe)) {
                hidden = probe;
                break;
            }
            reach = probe;
        }
        while (hidden - reach > 1) {
            const int middle = reach + (hidden - reach) / 2;
            (inSight(middle) ? reach : hidden) = middle;
        }
        anchor = pointAt(reach);
        at = reach;
        if (!emit(anchor))
            break;
    }
    return count;
}

}  // namespace engine
