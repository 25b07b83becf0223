/*
 * Checks how scenes are registered by name or index and loaded, replacing or joining those already
 * there. Requests only take effect as the world is stepped, so each test asks for a load, steps,
 * and then looks at the active scene, the scene count or the objects found.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

TEST(SceneManagerTest, AsyncLoadReportsProgressAndCompletesOnALaterFrame) {
    TestWorld world(false);
    SceneManager::RegisterScene("Init", [](Scene&) { SceneObject::Create("init"); });
    const int game = SceneManager::RegisterScene("Game", [](Scene&) { SceneObject::Create("game"); });
    // Indices follow the order of registration from 0, so the load by index below means Init.
    EXPECT_EQ(game, 1);
    SceneManager::LoadScene(0);
    world.Step();
    auto operation = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Single);
    ASSERT_NE(operation, nullptr);
    std::vector<float> progress;
    // The limit of ten makes a load that never finishes fail the comparison instead of looping for
    // ever.
    while (!operation->IsDone() && progress.size() < 10) {
        progress.push_back(operation->Progress());
        world.Step();
    }
    // Each value is read before a step and the third step completes the load, so 1.0 is not
    // recorded.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.9f}));
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Game");
    EXPECT_EQ(SceneObject::Find("init"), nullptr);
    EXPECT_NE(SceneObject::Find("game"), nullptr);
}

TEST(SceneManagerTest, AdditiveLoadKeepsLoadedScenesAndUnknownNamesLoadNothing) {
    TestWorld world(false);
    SceneManager::RegisterScene("A", [](Scene&) { SceneObject::Create("a"); });
    SceneManager::RegisterScene("B", [](Scene&) { SceneObject::Create("b"); });
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    SceneManager::LoadScene("Nope");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope", LoadSceneMode::Single), nullptr);
    world.Step();
    // All requests were made in one frame and are applied in order by one step; the unknown name
    // adds nothing and does not disturb the two before it.
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_NE(SceneObject::Find("a"), nullptr);
    EXPECT_NE(SceneObject::Find("b"), nullptr);
}

}  // namespace
}  // namespace engine
