/*
 * Keeps the registry of unlock points and answers which level table row applies to the shown
 * level. Creation subscribes to level changes, then fills the registry; a level change later walks
 * that registry to refresh the active points. The registry holds plain pointers and drops them
 * only when Init runs again, so the points must stay alive in between.
 */
#include "game/world/WorldController.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/nav/NavGrid.h"
#include "engine/scene/SceneObject.h"
#include "game/data/WorldDataController.h"
#include "game/world/IWorldUnlockPoint.h"

namespace game {

void WorldController::OnCreate() {
    instance = this;
    navigationSurface = &engine::NavGrid::Instance();
    WorldDataController* worldDataController = WorldDataController::Instance();
    assert(worldDataController &&
           "WorldController needs a WorldDataController in the scene: add one beside it");
    if (worldDataController) {
        levelSource = worldDataController;
        // The callback captures this controller, so the id is kept for OnDestroyed to unsubscribe
        // with.
        levelListener = worldDataController->Data().LevelData.OnChangedLevel.Add(
            [this](int level) { OnChangedLevel(level); });
    }
    Init();
}

// Obstacles of the same load that come after this controller (or that the points' Init shows)
// are live only once every creation hook has run, so the first bake waits for the start.
void WorldController::OnStart() {
    BuildWalkmap();
}

void WorldController::OnDestroyed() {
    if (WorldDataController* source = levelSource.Get()) {
        source->Data().LevelData.OnChangedLevel.Remove(levelListener);
    }
    // A later controller may already have taken the slot, and must keep it.
    if (instance == this)
        instance = nullptr;
}

void WorldController::Init() {
    WorldDataController* worldDataController = WorldDataController::Instance();
    worldData = worldDataController ? &worldDataController->Data() : nullptr;
    // Without this, a second Init would refuse the points as duplicates of themselves.
    unlockPoints.clear();
    std::vector<IWorldUnlockPoint*> found;
    Object().GetComponentsInChildren<IWorldUnlockPoint>(found, true);
    for (IWorldUnlockPoint* point : found) {
        // Each point starts right after its own registration, so during its Init a lookup by key
        // finds only itself and points earlier in the hierarchy.
        if (Register(*point))
            point->Init();
    }
}

bool WorldController::Register(IWorldUnlockPoint& point) {
    if (GetUnlockPoint(point.PointKey())) {
        std::fprintf(stderr,
                     "warning: a second unlock point has the key \"%s\"; it is not registered "
                     "(keys must be unique in the world)\n",
                     point.PointKey().c_str());
        return false;
    }
    unlockPoints.push_back(&point);
    return true;
}

IWorldUnlockPoint* WorldController::GetUnlockPoint(std::string_view key) const {
    for (IWorldUnlockPoint* point : unlockPoints) {
        if (point->PointKey() == key)
            return point;
    }
    return nullptr;
}

void WorldController::BuildWalkmap() {
    if (navigationSurface)
        navigationSurface->Rebuild();
}

void WorldController::OnChangedLevel(int /*level*/) {
    for (IWorldUnlockPoint* point : unlockPoints) {
        if (point->IsActive())
            point->UpdateUI();
    }
}

int WorldController::ShownLevelIndex() const {
    return worldData ? worldData->LevelData.CurrentLevelIndex() : 0;
}

const WorldLevelInfo* WorldController::LevelInfoAt(int levelIndex) const {
    if (Levels.empty() || levelIndex < 0)
        return nullptr;
    // With 3 rows, index 5 becomes 2, the last row. The previous level, index 4, lands on that row
    // too.
    const auto last = static_cast<int>(Levels.size()) - 1;
    return &Levels[static_cast<size_t>(std::min(levelIndex, last))];
}

const WorldLevelInfo* WorldController::GetCurrrentLevelInfo() const {
    // A negative shown index counts as 0 here, the first row.
    return LevelInfoAt(std::max(ShownLevelIndex(), 0));
}

const WorldLevelInfo* WorldController::GetPreviousLevelInfo() const {
    // At shown index 0, which also stands in for a missing world record, this asks for -1 and gets
    // null.
    return LevelInfoAt(ShownLevelIndex() - 1);
}

}  // namespace game
