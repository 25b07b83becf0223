#pragma once
// Builds every unlockable object of the active scene that is not built yet, each through a
// test unlock point of its own at level 1, as if its own point had been paid. For tests and
// benchmarks that need the whole site standing; LoadFullSite also loads "Game" and fills every
// grid, the site of the benchmarks.
#include <cstdint>
#include <vector>

#include "content/scenes/SceneCatalog.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/item/ItemStackGrid.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "testkit/TestWorld.h"

namespace game::testing {

inline void BuildEverything(engine::testing::TestWorld& world) {
    std::vector<game::UnlockableObject*> objects;
    for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots())
        root->Object().GetComponentsInChildren(objects, true);
    for (game::UnlockableObject* object : objects) {
        if (object->IsUnlock())
            continue;
        auto& point = engine::SceneObject::Create("Test " + object->Object().Name())
                          .AddComponent<game::UnlockPoint>();
        point.Key = point.Object().Name();
        // The point binds its saved record when it is created.
        world.Step();
        point.PointData().LevelIndex = 1;
        object->Init(point);
    }
    world.Step();
}

// Every grid of the scene full to its last slot, as a site where nobody collects ends up, or
// filled to `percent` of its slots.
inline void FillEveryGrid(int percent = 100) {
    for (const auto& [key, grid] : game::ItemStackGrid::ItemStackGrids()) {
        const std::int32_t count = grid->SlotCount() * percent / 100;
        if (count > 0)
            grid->Create(count, count);
    }
}

// The game's scenes from the start-up one, past the load of "Game" (1 s wait, then the load),
// with everything built and every grid full (or filled to `fillPercent`).
inline void LoadFullSite(engine::testing::TestWorld& world, int fillPercent = 100) {
    content::SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);
    world.Run(1.6);
    BuildEverything(world);
    FillEveryGrid(fillPercent);
}

}  // namespace game::testing
