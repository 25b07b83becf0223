#pragma once
// The world: the registry of unlock points by key, the level table, the exit of the site and
// the navigation of the site.
//
// When created (after the world record's controller), it listens for changes of the shown
// level and runs Init: every unlock point under its object, inactive ones too, in hierarchy
// order, is registered under its key and then started. At its start, when every object of the
// scene load is live, it builds the navigation. The site has one navigation grid, so that grid
// is the controller's navigation surface.
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/data/WorldDataController.h"
#include "game/world/WorldLevelInfo.h"

namespace engine {
class NavGrid;
class Node;
}  // namespace engine

namespace game {

class IWorldUnlockPoint;
class WorldData;

class WorldController : public engine::Component {
public:
    // The live controller (a later one replaces an earlier one); null when there is none.
    static WorldController* Instance() { return instance; }

    // Scene data: where cars leave the site, and the level table (row i is level index i).
    engine::Node* ExitPoint = nullptr;
    std::vector<WorldLevelInfo> Levels;

    // Takes the world record and registers and starts every unlock point below this object.
    // A second point with a key already registered is refused with one warning line naming
    // the key, and left as the scene data made it.
    void Init();
    // Rebuilds the site's navigation from the current scene (blocking).
    void BuildWalkmap();
    // The site's navigation, through which unlocks rebuild it too; taken when created.
    engine::NavGrid* NavigationSurface() const { return navigationSurface; }

    // The row of the shown level; past the end of the table, the last row. Null only when the
    // table is empty.
    const WorldLevelInfo* GetCurrrentLevelInfo() const;
    // The row of the level before the shown one; null at level index 0 or with an empty table.
    const WorldLevelInfo* GetPreviousLevelInfo() const;

    // The registered point with this key (exact, case-sensitive), or null.
    IWorldUnlockPoint* GetUnlockPoint(std::string_view key) const;
    // Every registered point, in registration order.
    const std::vector<IWorldUnlockPoint*>& UnlockPoints() const { return unlockPoints; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    // A new shown level: every active point refreshes, so points whose required level has just
    // been reached show their price.
    void OnChangedLevel(int level);
    bool Register(IWorldUnlockPoint& point);
    const WorldLevelInfo* LevelInfoAt(int levelIndex) const;
    int ShownLevelIndex() const;

    static inline WorldController* instance = nullptr;

    engine::NavGrid* navigationSurface = nullptr;
    WorldData* worldData = nullptr;
    std::vector<IWorldUnlockPoint*> unlockPoints;
    // The record's controller may go first when the scene unloads; the handle tells.
    engine::Handle<WorldDataController> levelSource;
    engine::ListenerId levelListener;
};

}  // namespace game
