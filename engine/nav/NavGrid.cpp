#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavWalkableArea.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// More cells than this is a mistake in the settings (2048 x 2048).
constexpr long long kMaxCells = 1LL << 22;
// How far an agent stranded on a blocked cell may be put back onto free ground.
constexpr float kUnstickDistance = 3.0f;
// Moves are split into steps of at most this share of a cell, so that a step
// crosses at most one cell face per axis and nothing thin is tunnelled through.
constexpr float kMoveStepShare = 0.5f;
// How far inside its cell a sliding agent stops, as a share of the cell.
constexpr float kSlideInset = 1e-3f;
// Cells on each side of an agent's cell whose blocking shapes the edge it slides along.
constexpr int kEdgeReach = 2;

Vec2 Ground(const Vec3& v) {
    return Vec2(v.x, v.z);
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int CellsAlong(float extent, float cellSize) {
    // A hair of tolerance so that 80 / 0.25 is 320 cells, not 321.
    return static_cast<int>(std::ceil(extent / cellSize - 1e-4f));
}

const char* SettingsProblem(const NavGridSettings& s) {
    if (!Finite(s.center))
        return "the centre is not a finite point";
    if (!(s.cellSize > 0.0f) || !std::isfinite(s.cellSize))
        return "the cell size must be above 0";
    if (!(s.size.x > 0.0f && s.size.y > 0.0f) || !std::isfinite(s.size.x) ||
        !std::isfinite(s.size.y)) {
        return "the size must be above 0 on x and z";
    }
    if (!(s.agentRadius >= 0.0f) || !std::isfinite(s.agentRadius)) {
        return "the agent radius must be 0 or more";
    }
    if (s.maxSearchNodes < 0)
        return "the search node limit must be 0 (all cells) or more";
    const long long cells = static_cast<long long>(CellsAlong(s.size.x, s.cellSize)) *
                            static_cast<long long>(CellsAlong(s.size.y, s.cellSize));
    if (cells > kMaxCells)
        return "the grid would have more than 2048 x 2048 cells";
    return nullptr;
}

}  // namespace

NavGrid& NavGrid::Instance() {
    // Never destroyed: components may still leave it while the program exits.
    static NavGrid* const grid = [] {
        auto* made = new NavGrid();
        FrameSystems::Register(FramePhase::LateSystems, *made);
        return made;
    }();
    return *grid;
}

NavGrid::NavGrid() {
    // Pooled cars and workers go live and stop all through play: keep their
    // registrations from reallocating.
    obstacles_.reserve(256);
    areas_.reserve(64);
    carvers_.reserve(128);
}

bool NavGrid::Configure(const NavGridSettings& settings) {
    if (const char* problem = SettingsProblem(settings)) {
        std::fprintf(stderr, "warning: navigation settings refused: %s; the previous ones stay\n",
                     problem);
        return false;
    }
    settings_ = settings;
    return true;
}

void NavGrid::Rebuild() {
    builtSettings_ = settings_;
    const NavGridSettings& s = builtSettings_;
    const Vec2 minCorner = Ground(s.center) - 0.5f * s.size;
    cells_.Configure(minCorner, CellsAlong(s.size.x, s.cellSize), CellsAlong(s.size.y, s.cellSize),
                     s.cellSize);
    cells_.Fill(!areas_.empty());
    for (NavWalkableArea* area : areas_) {
        cells_.Open(NavFootprint::Of(area->Shape(), area->GetNode()));
    }
    for (NavObstacle* obstacle : obstacles_) {
        if (obstacle->IsStatic()) {
            cells_.Stamp(NavFootprint::Of(obstacle->Shape(), obstacle->GetNode()), s.agentRadius,
                         +1);
        }
    }
    built_ = true;
    for (Carver& carver : carvers_) {
        carver.stamped = false;  // the old stamps went with the old cells
        LayStamp(carver);
    }
    pathfinder_.Resize(cells_.CellCount(), s.maxSearchNodes);
    regions_.Resize(cells_.CellCount());
    regionsStale_ = true;
}

bool NavGrid::Ready(NavStatus& failure) {
    if (built_) {
        SyncCarvers();
        return true;
    }
    if (!warnedNotBuilt_) {
        warnedNotBuilt_ = true;
        std::fprintf(stderr,
                     "warning: navigation query before the grid was built; call "
                     "NavGrid::Rebuild() once the scene is loaded\n");
    }
    failure = NavStatus::Failure(NavStatus::kNotBuilt);
    return false;
}

void NavGrid::SyncCarvers() {
    for (Carver& carver : carvers_) {
        const NavObstacle& obstacle = *carver.obstacle;
        if (carver.stamped && carver.shapeVersion == obstacle.ShapeVersion() &&
            StillPlaced(carver)) {
            continue;
        }
        LiftStamp(carver);
        LayStamp(carver);
    }
}

bool NavGrid::StillPlaced(Carver& carver) {
    const Node& node = carver.obstacle->GetNode();
    if (carver.placementSeen && carver.placementMoves == node.MoveCount())
        return true;
    // Read first: the count is the one the matrix read leaves.
    if (!(carver.placement == node.LocalToWorld()))
        return false;
    carver.placementMoves = node.MoveCount();
    carver.placementSeen = true;
    return true;
}

void NavGrid::LayStamp(Carver& carver) {
    if (!built_ || carver.stamped)
        return;
    const NavObstacle& obstacle = *carver.obstacle;
    carver.footprint = NavFootprint::Of(obstacle.Shape(), obstacle.GetNode());
    carver.placement = obstacle.GetNode().LocalToWorld();
    carver.placementMoves = obstacle.GetNode().MoveCount();
    carver.placementSeen = carver.placement == carver.placement;
    carver.shapeVersion = obstacle.ShapeVersion();
    if (cells_.Stamp(carver.footprint, builtSettings_.agentRadius, +1))
        regions_.NoteBlocked();
    carver.stamped = true;
}

void NavGrid::LiftStamp(Carver& carver) {
    if (!carver.stamped)
        return;
    if (cells_.Stamp(carver.footprint, builtSettings_.agentRadius, -1) && !regionsStale_ &&
        !regions_.Join(cells_, cells_.TurnedCells())) {
        regionsStale_ = true;
    }
    carver.stamped = false;
}

bool NavGrid::IsWalkable(const Vec3& point) {
    NavStatus failure;
    return Ready(failure) && cells_.Walkable(Ground(point));
}

NavStatus NavGrid::SamplePosition(const Vec3& point, float maxDistance, Vec3& result) {
    NavStatus failure;
    if (!Ready(failure))
        return failure;
    if (!Finite(point) || !(maxDistance >= 0.0f))
        return NavStatus::Failure(NavStatus::kInvalidParam);
    Vec2 nearest;
    if (!FindNearest(Ground(point), maxDistance, nearest))
        return NavStatus::Failure();
    result = OnPlane(nearest);
    return NavStatus::Success();
}

bool NavGrid::FindNearest(Vec2 point, float maxDistance, Vec2& result) const {
    const auto walkable = [this](int x, int z) { return cells_.Walkable(x, z); };
    const auto firstFound = [](Vec2, Vec2) { return false; };
    return cells_.NearestPoint(point, maxDistance, walkable, firstFound, result);
}

NavStatus NavGrid::FindPath(const Vec3& start, const Vec3& end, Vec3* corners, int maxCorners,
                            int& count) {
    count = 0;
    NavStatus failure;
    if (!Ready(failure))
        return failure;
    if (!corners || maxCorners < 1 || !Finite(start) || !Finite(end)) {
        return NavStatus::Failure(NavStatus::kInvalidParam);
    }
    if (regionsStale_) {
        regions_.Label(cells_);
        regionsStale_ = false;
    }
    return pathfinder_.FindPath(cells_, regions_, Ground(start), Ground(end),
                                builtSettings_.center.y, corners, maxCorners, count);
}

NavStatus NavGrid::FindPath(const Vec3& start, const Vec3& end, NavPath& path) {
    path.status_ = FindPath(start, end, path.corners_.data(), path.Capacity(), path.count_);
    return path.status_;
}

NavStatus NavGrid::Raycast(const Vec3& start, const Vec3& end, NavRaycastHit& hit) {
    hit = NavRaycastHit{};
    NavStatus failure;
    if (!Ready(failure))
        return failure;
    if (!Finite(start) || !Finite(end) || !cells_.Walkable(Ground(start))) {
        return NavStatus::Failure(NavStatus::kInvalidParam);
    }
    const Vec2 a = Ground(start);
    const Vec2 b = Ground(end);
    const NavCells::TraceHit trace = cells_.Trace(a, b);
    hit.hit = trace.hit;
    hit.fraction = trace.fraction;
    hit.position = OnPlane(a + (b - a) * trace.fraction);
    hit.normal = Vec3(trace.normal.x, 0.0f, trace.normal.y);
    return NavStatus::Success();
}

bool NavGrid::IsWayClear(const Vec3& from, std::span<const Vec3> corners) {
    NavStatus failure;
    if (!Ready(failure) || !Finite(from))
        return false;
    Vec2 a = Ground(from);
    for (const Vec3& corner : corners) {
        const Vec2 b = Ground(corner);
        if (cells_.Trace(a, b).hit)
            return false;
        a = b;
    }
    return true;
}

NavStatus NavGrid::MoveAlongSurface(const Vec3& from, const Vec3& offset, Vec3& result) {
    result = from;
    NavStatus failure;
    if (!Ready(failure))
        return failure;
    if (!Finite(from) || !Finite(offset))
        return NavStatus::Failure(NavStatus::kInvalidParam);
    Vec2 position = Ground(from);
    if (!cells_.Walkable(position) && !FindNearest(position, kUnstickDistance, position)) {
        return NavStatus::Failure(NavStatus::kInvalidParam);
    }
    // A move longer than the grid's diagonal would end at its edge anyway;
    // shortening it bounds the work.
    Vec2 move = Ground(offset);
    const float length = glm::length(move);
    const float diagonal = cells_.CellSize() * std::hypot(static_cast<float>(cells_.Width()),
                                                          static_cast<float>(cells_.Depth()));
    if (length > diagonal)
        move *= diagonal / length;
    const float stepLength = kMoveStepShare * cells_.CellSize();
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(move) / stepLength)));
    const Vec2 step = move / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) position = SlideStep(position, step);
    result = OnPlane(position);
    return NavStatus::Success();
}

// One axis at a time: a blocked axis stops at the cell face while the other keeps going, which
// is the slide along a straight wall; it never slips between two blocked cells that only touch
// at a corner. Blocked cells make staircases, though, where the edge they stand for is round or
// slanted or ends (a grown corner, a turned obstacle, the tip of a wall), and in a stair an agent
// pushed against both faces would lodge. So once a face is hit, the step keeps only its part
// along the edge as the cells around draw it, as an agent on a smooth outline would.
Vec2 NavGrid::SlideStep(Vec2 position, Vec2 step) const {
    bool blocked[2] = {false, false};
    Vec2 moved = position;
    moved.x = SlideAxis(moved, step.x, 0, blocked[0]);
    moved.y = SlideAxis(moved, step.y, 1, blocked[1]);
    if (!blocked[0] && !blocked[1])
        return moved;
    // Pressed up to the faces hit: each stop lies in the start cell, so this stays free.
    Vec2 pressed = position;
    for (int axis = 0; axis < 2; ++axis) {
        if (blocked[axis])
            pressed[axis] = moved[axis];
    }
    const Vec2 normal = EdgeNormal(position);
    const Vec2 along = step - normal * std::min(0.0f, glm::dot(step, normal));
    bool unused = false;
    pressed.x = SlideAxis(pressed, along.x, 0, unused);
    pressed.y = SlideAxis(pressed, along.y, 1, unused);
    return pressed;
}

// Points down the slope of the blocked cells around `position`, each spread over the ground by
// a tent kernel reaching kEdgeReach cells on each axis: such tents spaced a cell apart add up
// evenly, so along a straight run of cells the normal is square to it wherever the agent stands,
// and it turns smoothly where the run bends or ends. Zero when nothing blocked is near or the
// blocked cells balance out.
Vec2 NavGrid::EdgeNormal(Vec2 position) const {
    const NavCells::Coord at = cells_.CellOf(position);
    const float reach = kEdgeReach * cells_.CellSize();
    const auto tent = [reach](float d) { return std::max(0.0f, 1.0f - std::abs(d) / reach); };
    const auto slope = [reach](float d) {
        return std::abs(d) < reach ? (d > 0.0f ? 1.0f : d < 0.0f ? -1.0f : 0.0f) / reach : 0.0f;
    };
    Vec2 away(0.0f);
    for (int dz = -kEdgeReach; dz <= kEdgeReach; ++dz) {
        for (int dx = -kEdgeReach; dx <= kEdgeReach; ++dx) {
            const NavCells::Coord cell{at.x + dx, at.z + dz};
            if (cells_.Walkable(cell))
                continue;
            const Vec2 d = position - cells_.CellCenter(cell);
            away += Vec2(slope(d.x) * tent(d.y), tent(d.x) * slope(d.y));
        }
    }
    const float length = glm::length(away);
    return length > 0.0f ? away / length : Vec2(0.0f);
}

float NavGrid::SlideAxis(Vec2 position, float delta, int axis, bool& blocked) const {
    Vec2 moved = position;
    moved[axis] += delta;
    const NavCells::Coord from = cells_.CellOf(position);
    if (delta == 0.0f || cells_.CellOf(moved) == from || cells_.Walkable(moved))
        return moved[axis];
    blocked = true;
    const float cell = cells_.CellSize();
    const float faceNear = cells_.CellMin(from)[axis];
    return delta > 0.0f ? std::max(position[axis], faceNear + (1.0f - kSlideInset) * cell)
                        : std::min(position[axis], faceNear + kSlideInset * cell);
}

template <typename T>
void NavGrid::EraseFromRegistry(std::vector<T*>& list, T& item) {
    const int slot = item.gridSlot_;
    item.gridSlot_ = -1;
    // A slot that does not hold the item was handed out before a Reset.
    if (slot < 0 || slot >= static_cast<int>(list.size()) ||
        list[static_cast<size_t>(slot)] != &item) {
        return;
    }
    T* moved = list.back();
    list.pop_back();
    if (moved == &item)
        return;
    list[static_cast<size_t>(slot)] = moved;
    moved->gridSlot_ = slot;
}

bool NavGrid::IsListed(const NavObstacle& obstacle) const {
    const int slot = obstacle.gridSlot_;
    return slot >= 0 && slot < static_cast<int>(obstacles_.size()) &&
           obstacles_[static_cast<size_t>(slot)] == &obstacle;
}

bool NavGrid::IsCarver(const NavObstacle& obstacle) const {
    const int slot = obstacle.carverSlot_;
    return slot >= 0 && slot < static_cast<int>(carvers_.size()) &&
           carvers_[static_cast<size_t>(slot)].obstacle == &obstacle;
}

void NavGrid::Add(NavObstacle& obstacle) {
    if (IsListed(obstacle))
        return;
    obstacle.carverSlot_ = -1;
    obstacle.gridSlot_ = static_cast<int>(obstacles_.size());
    obstacles_.push_back(&obstacle);
    FlagsChanged(obstacle);
}

void NavGrid::Remove(NavObstacle& obstacle) {
    RemoveCarver(obstacle);
    EraseFromRegistry(obstacles_, obstacle);
}

void NavGrid::FlagsChanged(NavObstacle& obstacle) {
    if (!IsListed(obstacle))
        return;
    const bool listed = IsCarver(obstacle);
    if (obstacle.Carving() && !listed) {
        obstacle.carverSlot_ = static_cast<int>(carvers_.size());
        carvers_.push_back(Carver{&obstacle});  // stamped by the next query
    } else if (!obstacle.Carving() && listed) {
        RemoveCarver(obstacle);
    }
}

void NavGrid::RemoveCarver(NavObstacle& obstacle) {
    if (!IsCarver(obstacle)) {
        obstacle.carverSlot_ = -1;
        return;
    }
    const auto slot = static_cast<size_t>(obstacle.carverSlot_);
    obstacle.carverSlot_ = -1;
    LiftStamp(carvers_[slot]);
    if (slot + 1 != carvers_.size()) {
        carvers_[slot] = carvers_.back();
        carvers_[slot].obstacle->carverSlot_ = static_cast<int>(slot);
    }
    carvers_.pop_back();
}

void NavGrid::Add(NavWalkableArea& area) {
    const int slot = area.gridSlot_;
    if (slot >= 0 && slot < static_cast<int>(areas_.size()) &&
        areas_[static_cast<size_t>(slot)] == &area) {
        return;
    }
    area.gridSlot_ = static_cast<int>(areas_.size());
    areas_.push_back(&area);
}

void NavGrid::Remove(NavWalkableArea& area) {
    EraseFromRegistry(areas_, area);
}

void NavGrid::Reset() {
    obstacles_.clear();
    areas_.clear();
    carvers_.clear();
    settings_ = NavGridSettings{};
    builtSettings_ = NavGridSettings{};
    cells_ = NavCells{};
    pathfinder_ = NavPathfinder{};
    regions_ = NavRegions{};
    regionsStale_ = true;
    built_ = false;
    warnedNotBuilt_ = false;
}

}  // namespace engine
