#pragma once
// The scene "Game" for the mission tests, loaded from a saved world (the starting places
// built, and whatever a test adds) whose stored mission index is past the scene's own chain,
// so that no mission of the balance file runs: a test hands the controller its own chain and
// starts it. Steps frames without any player input.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/GameScene.h"
#include "content/scenes/SceneCatalog.h"
#include "content/tables/Balance.h"
#include "corelib/save/SaveStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterController.h"
#include "game/data/WorldData.h"
#include "game/mission/WorldMissionController.h"
#include "game/world/Arrow3D.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"

namespace game::testing {

class MissionSite : public ::testing::Test {
protected:
    // A saved world with the starting places built and the chain done; tests add to it.
    static WorldData SavedWorld() {
        WorldData saved;
        for (const char* built : {"Cinema Area 1", "Space 1.1"})
            saved.GetUnlockPointData(built).LevelIndex = 1;
        saved.MissionData.MissionIndex =
            static_cast<std::int32_t>(content::Balance::Current().Missions.size());
        return saved;
    }

    // Once per test: a second load would find the record the first scene wrote as it unloaded.
    void Load(const WorldData& saved = SavedWorld()) {
        corelib::SaveStore::Write(content::GameScene::kWorldDataKey, saved.ToJson());
        content::SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(content::SceneCatalog::kGameScene);
        // The load, then the first frame, before which the scene's components start.
        world.Step(2);
        ASSERT_NE(WorldMissionController::Instance(), nullptr);
    }

    static WorldMissionController& Chain() { return *WorldMissionController::Instance(); }

    // Gives the controller `missions` and starts the one at `index`.
    static void StartChain(std::vector<std::unique_ptr<WorldMissionType>> missions,
                           int index = 0) {
        Chain().missions = std::move(missions);
        Chain().CurrentData().MissionIndex = index;
        Chain().StartMission();
    }
    // A chain of one mission, without its camera flight unless `focus`.
    template <typename T>
    static T& StartOne(std::unique_ptr<T> mission, bool focus = false) {
        T& ref = *mission;
        ref.EnableFocus = focus;
        std::vector<std::unique_ptr<WorldMissionType>> missions;
        missions.push_back(std::move(mission));
        StartChain(std::move(missions));
        return ref;
    }
    static int Index() { return Chain().CurrentData().MissionIndex; }

    // Live arrows (hidden ones too), in hierarchy order.
    static std::vector<Arrow3D*> Arrows() {
        std::vector<Arrow3D*> arrows;
        for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots())
            root->Object().GetComponentsInChildren(arrows, true);
        return arrows;
    }
    // The one live arrow's target; null when there is not exactly one arrow.
    static engine::Node* ArrowTarget() {
        const std::vector<Arrow3D*> arrows = Arrows();
        return arrows.size() == 1 ? arrows.front()->Target() : nullptr;
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return world.RunUntil(done, seconds);
    }

    static bool IsAvatarHeld() { return CharacterController::Instance()->IsMoveDisabled(); }

    ScopedServices services;
    ScopedAudio audio;
    engine::testing::TestWorld world{false};
};

}  // namespace game::testing
