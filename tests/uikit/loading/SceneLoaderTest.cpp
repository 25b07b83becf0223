/*
 * Runs a SceneLoader on an object that outlives scene changes and compares what it reports with
 * the scene that SceneManager has active afterwards. The fixture's constructor registers two
 * scenes, settles in the first and adds a listener that collects progress values into a vector.
 * The tests then start a load, step ten frames and read that vector, a callback count and the
 * active scene. A load advances only while frames are stepped, so results are read after the
 * stepping.
 */
#include "uikit/loading/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"
#include "uikit/panel/UIPanel.h"

namespace uikit {
namespace {

using engine::LoadSceneMode;
using engine::SceneManager;

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        SceneManager::RegisterScene("Start", [](engine::Scene&) {});
        // Registered second, this scene has index 1, which the "by index" row relies on when it
        // calls Load(1).
        SceneManager::RegisterScene("Game",
                                    [](engine::Scene&) { engine::SceneObject::Create("game"); });
        SceneManager::LoadScene("Start");
        world.Step();
        engine::SceneObject& screen = engine::SceneObject::Create("Loading Panel");
        // A Single load replaces the active scene, so without this mark the panel and the loader
        // would go away together with "Start".
        screen.MarkSurviveSceneLoads();
        panel = &screen.AddComponent<UIPanel>();
        loader = &screen.AddComponent<SceneLoader>();
        loader->onProggressChangedEvent.Add([this](float value) { progress.push_back(value); });
        world.Step();
    }

    static std::string ActiveScene() { return SceneManager::ActiveScene()->Name(); }

    engine::testing::TestWorld world{false};
    UIPanel* panel = nullptr;
    SceneLoader* loader = nullptr;
    std::vector<float> progress;
};

TEST_F(SceneLoaderTest, ReportsZeroThenTheLoadsProgressOverNineTenthsAndCallsBackOnceLoaded) {
    int calls = 0;
    loader->Load("Game", LoadSceneMode::Single, [&calls] { ++calls; });
    world.Step(10);

    // 0 at the start, 0 for the load's own first report; asked between frames, the load
    // advances at the end of the next frame, reporting 0.45 and 0.9 at two frame ends and done
    // at the third.
    const std::vector<float> expected{0.0f, 0.0f, 0.0f, 0.5f, 1.0f};
    // Asserted before the loop, which indexes progress by the size of the expected list.
    ASSERT_EQ(progress.size(), expected.size()) << ::testing::PrintToString(progress);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]) << i;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(loader->Panel(), panel);
    EXPECT_FALSE(panel->IsOpen()) << "the caller opens and closes the panel";
}

TEST_F(SceneLoaderTest, EachFormOfLoadEndsWithOneCallbackOrNone) {
    struct Case {
        const char* name;
        bool byIndex;
        const char* scene;
        bool withCallback;
        std::string sceneAfter;
        float lastProgress;
    };
    // The unknown scene still gets its callback once, so the callback means that the load has
    // ended, not that the scene has changed.
    const Case cases[] = {
        {"by name, no callback", false, "Game", false, "Game", 1.0f},
        {"by index", true, "", true, "Game", 1.0f},
        {"an unknown scene reports 0 and ends", false, "Nowhere", true, "Start", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going back to "Start" gives the unknown-scene row its meaning: finding "Start" active
        // afterwards shows that nothing was loaded. The collected values are cleared only after
        // this load has had its frame.
        SceneManager::LoadScene("Start");
        world.Step();
        progress.clear();
        int calls = 0;
        SceneLoader::Callback onLoad;
        if (c.withCallback)
            onLoad = [&calls] { ++calls; };
        if (c.byIndex)
            loader->Load(1, LoadSceneMode::Single, onLoad);
        else
            loader->Load(c.scene, LoadSceneMode::Single, onLoad);
        world.Step(10);
        EXPECT_EQ(calls, c.withCallback ? 1 : 0);
        EXPECT_EQ(ActiveScene(), c.sceneAfter);
        ASSERT_FALSE(progress.empty());
        EXPECT_FLOAT_EQ(progress.front(), 0.0f);
        EXPECT_FLOAT_EQ(progress.back(), c.lastProgress);
    }
}

}  // namespace
}  // namespace uikit
