#pragma once
// The site's navigation: a walkability grid on the XZ plane (y up) built from
// the scene's obstacle shapes, and the queries agents run on it.
//
// Requirements and assumptions
// - One floor. Distances are measured on the ground (x and z); every point a
//   query returns lies on the walking plane (the height of the settings).
// - NavWalkableArea components mark where walking is allowed at all; with none,
//   the whole bounds are walkable. Areas and Static obstacles are baked by
//   Rebuild() only, so revealing or removing one (an unlock) needs a rebuild.
// - Carving obstacles block their cells while carving is on. Switching carving,
//   moving the obstacle or deactivating it takes effect by the next query and
//   never needs a rebuild: each carver lays a stamp (+1 on the blocker count of
//   its cells) and takes it back (-1) when it changes.
// - Obstacles grow by the agent radius, so an agent's centre may stand on any
//   free cell; walkable areas are taken as they are.
// - Queries allocate nothing: results go to caller-owned buffers and the search
//   pool is sized at Rebuild(). Every query reports a NavStatus: bad arguments
//   give kInvalidParam, a grid never built gives kNotBuilt (logged once).
//
// Algorithm: cells and their stamps and traces are NavCells; which cells can
// reach each other is NavRegions, labelled at the first search after a rebuild
// and then joined where a lifted stamp frees cells; A* and pulling the cell
// chain taut into corners are NavPathfinder.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/nav/NavCells.h"
#include "engine/nav/NavFootprint.h"
#include "engine/nav/NavGridSettings.h"
#include "engine/nav/NavPathfinder.h"
#include "engine/nav/NavRaycastHit.h"
#include "engine/nav/NavRegions.h"
#include "engine/nav/NavStatus.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

class NavObstacle;
class NavPath;
class NavWalkableArea;

class NavGrid final : public FrameSystem {
public:
    // The one grid of the site, made on first use. Its Reset() runs between test
    // worlds and at shutdown; it needs no step per frame.
    static NavGrid& Instance();

    // Settings for the next Rebuild(). Unusable settings are refused with one
    // log line and the previous ones stay.
    bool Configure(const NavGridSettings& settings);
    const NavGridSettings& Settings() const { return settings_; }
    // Bakes the walkable areas and static obstacles of every active, enabled
    // component, lays the carving stamps again and sizes the search pool.
    // Blocking; allocates only when the grid grows.
    void Rebuild();
    bool IsBuilt() const { return built_; }
    // Cells along x and along z of the built grid.
    int Width() const { return cells_.Width(); }
    int Depth() const { return cells_.Depth(); }

    // True when the cell under `point` is free; false outside the grid.
    bool IsWalkable(const Vec3& point);
    // The walkable point nearest to `point` within `maxDistance` (on the ground):
    // `point` itself when it is on a free cell. Failure when there is none.
    NavStatus SamplePosition(const Vec3& point, float maxDistance, Vec3& result);
    // Corners of a shortest path from `start` to `end` into `corners[0..count)`:
    // the first is `start`, the last `end`, or with kPartial the reachable point
    // nearest to `end`. kBufferTooSmall: the path was cut after `maxCorners`.
    // `start` must lie on a free cell (use SamplePosition first).
    NavStatus FindPath(const Vec3& start, const Vec3& end, Vec3* corners, int maxCorners,
                       int& count);
    // The same into a path object; the path's Status() keeps the result.
    NavStatus FindPath(const Vec3& start, const Vec3& end, NavPath& path);
    // Walks the segment over the cells and reports the first blocked one.
    // `start` must lie on a free cell.
    NavStatus Raycast(const Vec3& start, const Vec3& end, NavRaycastHit& hit);
    // True when an agent at `from` can walk straight to each of `corners` in turn over free
    // cells (`from` on a free cell): a planned path that still holds needs no new search.
    bool IsWayClear(const Vec3& from, std::span<const Vec3> corners);
    // Where an agent at `from` ends when it moves by `offset` (y ignored): it
    // slides along blocked cells instead of stopping at them, and glides round
    // their steps where an edge is round, slanted or ends. An agent that
    // stands on a blocked cell (a carver appeared under it) is first put on the
    // nearest free point within a few units.
    NavStatus MoveAlongSurface(const Vec3& from, const Vec3& offset, Vec3& result);

    // Bookkeeping of the components; they call these as they go live and stop.
    void Add(NavObstacle& obstacle);
    void Remove(NavObstacle& obstacle);
    void FlagsChanged(NavObstacle& obstacle);
    void Add(NavWalkableArea& area);
    void Remove(NavWalkableArea& area);
    int ObstacleCount() const { return static_cast<int>(obstacles_.size()); }
    int CarverCount() const { return static_cast<int>(carvers_.size()); }

    void Step() override {}
    void Reset() override;

private:
    struct Carver {
        NavObstacle* obstacle = nullptr;
        NavFootprint footprint;  // what the stamp covers while `stamped`
        Mat4 placement{1.0f};    // the node's world matrix when stamped
        // The node's move count when it was last seen at `placement`: while the count holds, so
        // does the matrix, and a sync need not compare it. Not trusted for a placement that is
        // not equal to itself (a NaN in it), which is stamped again at every sync as ever.
        uint32_t placementMoves = 0;
        bool placementSeen = false;
        uint32_t shapeVersion = 0;
        bool stamped = false;
    };

    NavGrid();
    bool Ready(NavStatus& failure);
    void SyncCarvers();
    // Whether the carver's node still stands at its placement; notes its move count if so.
    static bool StillPlaced(Carver& carver);
    void LayStamp(Carver& carver);
    void LiftStamp(Carver& carver);
    void RemoveCarver(NavObstacle& obstacle);
    bool IsListed(const NavObstacle& obstacle) const;
    bool IsCarver(const NavObstacle& obstacle) const;
    template <typename T>
    static void EraseFromRegistry(std::vector<T*>& list, T& item);
    bool FindNearest(Vec2 point, float maxDistance, Vec2& result) const;
    Vec2 SlideStep(Vec2 position, Vec2 step) const;
    Vec2 EdgeNormal(Vec2 position) const;
    float SlideAxis(Vec2 position, float delta, int axis, bool& blocked) const;
    Vec3 OnPlane(Vec2 point) const { return Vec3(point.x, builtSettings_.center.y, point.y); }

    NavGridSettings settings_;       // for the next rebuild
    NavGridSettings builtSettings_;  // what the cells were built with
    NavCells cells_;
    NavPathfinder pathfinder_;
    NavRegions regions_;
    std::vector<NavObstacle*> obstacles_;
    std::vector<NavWalkableArea*> areas_;
    std::vector<Carver> carvers_;
    bool regionsStale_ = true;  // to be labelled again before the next search
    bool built_ = false;
    bool warnedNotBuilt_ = false;
};

}  // namespace engine
