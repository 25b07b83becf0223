#pragma once
// A fixture base for tests of the real scene "Game": services and a silent audio device
// installed, the places given built in the save it starts from, the scene loaded and its first
// two frames run (the load, then the start). Its unlock points and built places are looked up
// by key.
#include <functional>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScene.h"
#include "content/scenes/SceneCatalog.h"
#include "corelib/save/SaveStore.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/data/WorldData.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/world/WorldController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace content {

class LoadedGameTest : public ::testing::Test {
protected:
    // `built`: the keys of the places whose first level the save has paid.
    explicit LoadedGameTest(std::initializer_list<const char*> built = {}) {
        previous = engine::Audio::Install(&silent);
        if (built.size() > 0) {
            game::WorldData saved;
            for (const char* key : built) saved.GetUnlockPointData(key).LevelIndex = 1;
            corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
        }
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(SceneCatalog::kGameScene);
        world.Step();
        world.Step();
    }
    ~LoadedGameTest() override {
        world.GetRuntime().Shutdown();
        engine::Audio::Install(previous);
    }

    static game::UnlockPoint& Point(const std::string& key) {
        auto* point = dynamic_cast<game::UnlockPoint*>(
            game::WorldController::Instance()->GetUnlockPoint(key));
        EXPECT_NE(point, nullptr) << key;
        return *point;
    }
    static game::UnlockableObject& Built(const std::string& key) {
        return *dynamic_cast<game::UnlockableObject*>(Point(key).UnlockableObject);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return world.RunUntil(done, seconds);
    }

    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    engine::SilentAudioBackend silent;
    engine::AudioBackend* previous = nullptr;
};

}  // namespace content
