// The start-up scene and the scene "Game" as the app runs them: headless, from build index 0.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/hud/LoadingScreenBuilder.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/SceneCatalog.h"
#include "content/scenes/SimSummary.h"
#include "content/tables/Balance.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemType.h"
#include "game/data/WorldDataController.h"
#include "game/mission/WorldMissionController.h"
#include "game/unlock/UnlockPoint.h"
#include "game/world/GameController.h"
#include "game/world/InitSceneController.h"
#include "game/world/WorldController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"
#include "uikit/loading/SceneLoader.h"
#include "uikit/panel/UIPanel.h"

namespace content {
namespace {

// Loads build index 0 on a headless world and steps it by hand, so a test picks the moment it
// looks at by the seconds it has run. During the first second the start-up scene is active and
// there is no game controller; tests about the game itself run 1.5 s first. They then compare the
// live controllers with the balance tables. The last test shuts the runtime down and reads the
// saved records back through the same services.
class GameScenesTest : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the scene loads into a world that
    // already has its services.
    GameScenesTest() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
    }

    // With no active scene it returns a name that no test expects, so a comparison fails with
    // readable text instead of following a null pointer.
    static std::string ActiveScene() {
        const engine::Scene* scene = engine::SceneManager::ActiveScene();
        return scene ? scene->Name() : "<none>";
    }

    // Runs until every star award shown so far has landed, for at most 5 s.
    bool RunUntilShown() {
        // The count is checked before each step, so with no award on its way no time passes.
        for (int i = 0; i < 300 && game::GameController::Instance()->HasStarRewards() > 0; ++i)
            world.Step();
        // Asked again because the loop also ends when its 300 steps are used up, and awards may
        // then still be flying.
        return game::GameController::Instance()->HasStarRewards() == 0;
    }

    // Declared before the world, so it is built first and destroyed last.
    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
};

TEST_F(GameScenesTest, StartUpLoadsGameAfterOneSecondAndItsControllerSurvives) {
    world.Run(0.9);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kStartupScene);
    EXPECT_EQ(game::GameController::Instance(), nullptr);
    EXPECT_TRUE(SimSummary::Collect(0.9)["level"].is_null()) << "no world yet";

    // Brings the clock to 1.2 s, clearly past the one-second mark that 0.9 s stayed short of.
    world.Run(0.3);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kGameScene);
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1) << "the start-up scene is replaced";
    // Looked up in the persistent scene, because the start-up scene has been replaced by now.
    const engine::SceneObject* init =
        engine::SceneManager::PersistentScene().FindRoot("Init Scene Controller");
    ASSERT_NE(init, nullptr);
    EXPECT_NE(init->GetComponent<game::InitSceneController>(), nullptr);
}

TEST_F(GameScenesTest, TheLoadingScreenCoversTheLoadWithTheNameAndABarFedByItsProgress) {
    world.Step();
    engine::SceneObject* screen = engine::SceneObject::Find(LoadingScreenBuilder::kPanelName);
    ASSERT_NE(screen, nullptr);
    const uikit::UIPanel& panel = *screen->GetComponent<uikit::UIPanel>();
    std::vector<float> progress;
    // Added long before the load begins, so the first value is caught too. The handler keeps a
    // reference to the local vector, which must stay alive while the world runs.
    screen->GetComponent<uikit::SceneLoader>()->onProggressChangedEvent.Add(
        [&progress](float value) { progress.push_back(value); });
    std::vector<engine::Text*> texts;
    screen->GetComponentsInChildren(texts);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const engine::Text* text) {
        return text->GetText() == LoadingScreenBuilder::kTitle;
    }));
    std::vector<engine::Image*> images;
    screen->GetComponentsInChildren(images);
    // The bar is recognised by its horizontal fill, not by a name; the iterator needs the image
    // list to stay unchanged.
    const auto bar = std::find_if(images.begin(), images.end(), [](const engine::Image* image) {
        return image->Fill() == engine::FillMethod::Horizontal;
    });
    ASSERT_NE(bar, images.end());

    world.Run(0.9);
    EXPECT_EQ(panel.State(), uikit::UIPanelState::Opened);
    EXPECT_EQ((*bar)->FillAmount(), 0.0f);
    EXPECT_TRUE(progress.empty()) << "the load starts after one second";

    world.Run(0.3);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kGameScene);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    // Equal neighbours are allowed: progress may repeat a value but may not fall back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ((*bar)->FillAmount(), 1.0f);
    EXPECT_TRUE(panel.IsOpen()) << "half a second more over the loaded game";

    // About 1.8 s in all, past the half second for which the panel outlasts the load.
    world.Run(0.6);
    EXPECT_EQ(panel.State(), uikit::UIPanelState::Closed);
}

TEST_F(GameScenesTest, GameHoldsTheManagersFedFromTheBalanceFile) {
    world.Run(1.5);
    const Balance& balance = Balance::Current();
    ASSERT_NE(game::GameDataController::Instance(), nullptr);
    ASSERT_NE(game::WorldDataController::Instance(), nullptr);
    ASSERT_NE(game::GameController::Instance(), nullptr);
    ASSERT_NE(game::WorldController::Instance(), nullptr);

    const game::ItemData* money =
        game::GameDataController::Instance()->Data().BagData.FindItem("money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->ItemCount(), balance.StartMoney);
    ASSERT_NE(money->ItemType(), nullptr);

    const game::WorldController& worldController = *game::WorldController::Instance();
    ASSERT_EQ(worldController.Levels.size(), balance.Levels.size());
    // Values are compared for the first level; the count above covers the others.
    EXPECT_EQ(worldController.Levels[0].RequirementStar, balance.Levels[0].RequirementStar);
    ASSERT_NE(worldController.Levels[0].RewardType, nullptr);
    EXPECT_EQ(worldController.Levels[0].RewardType->ItemName, balance.Levels[0].RewardType);
    ASSERT_NE(worldController.ExitPoint, nullptr);

    const corelib::SceneObjectPool* pool = game::GameController::Instance()->itemPool;
    ASSERT_NE(pool, nullptr);
    // Pools are looked up by the kind's name, so a kind without a pool is reported by that name.
    for (const std::string& kind : balance.ItemKinds) {
        EXPECT_NE(pool->GetPool(kind), nullptr) << kind;
    }
}

// Each point hides after a paid level until it is switched on again, so the chain must step
// every payable point of the site through each of its levels, one mission at a time, in order.
TEST_F(GameScenesTest, TheMissionChainStepsEveryPayablePointThroughEachOfItsLevels) {
    world.Run(1.5);
    const game::WorldMissionController* chain = game::WorldMissionController::Instance();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->missions.size(), Balance::Current().Missions.size());
    // The levels the missions ask for, by point key and in mission order.
    std::map<std::string, std::vector<int>> targets;
    for (const Balance::Mission& mission : Balance::Current().Missions) {
        for (const Balance::Mission::Point& point : mission.UnlockPointInfos)
            targets[point.Key].push_back(point.TargetLevel);
    }
    for (const game::IWorldUnlockPoint* registered : game::WorldController::Instance()->UnlockPoints()) {
        // A reference cast throws for any other kind of point, which fails the test.
        const auto& point = dynamic_cast<const game::UnlockPoint&>(*registered);
        std::vector<int> levels;
        // Target levels count from 1 while the table counts from 0: prices of 0, 50 and 80 give
        // the list 2, 3.
        for (size_t level = 0; level < point.Levels.size(); ++level) {
            if (point.Levels[level].RequiredPrice > 0)
                levels.push_back(static_cast<int>(level) + 1);
        }
        // A point that no mission names gets an empty list here, which matches only if none of its
        // levels has a price.
        EXPECT_EQ(targets[point.Key], levels) << point.Key;
    }
}

TEST_F(GameScenesTest, SummaryReportsTheWorldAndQuittingSavesBothRecords) {
    world.Run(1.5);
    game::GameController::Instance()->AddMoney(40);
    // Stars are added in two places: the data feeds the save, the displays feed the summary.
    game::GameController::Instance()->AddStarsForData(3);
    game::GameController::Instance()->AddStarsForDisplays(3);
    // The summary reports the shown stars: they land as the award's stars reach the level bar.
    ASSERT_TRUE(RunUntilShown());

    const nlohmann::ordered_json summary = SimSummary::Collect(engine::Time::GameTime());
    // The summary counts levels from 1; the saved LevelIndex below counts from 0.
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["stars"], 3);
    EXPECT_EQ(summary["money"], Balance::Current().StartMoney + 40);
    EXPECT_EQ(summary["missionIndex"], 0);

    // The shutdown writes the records, so they are read only after it.
    world.GetRuntime().Shutdown();
    // Compared as text, so the order of keys and the spacing count as well.
    EXPECT_EQ(services.prefs.GetString(GameScene::kGameDataKey, ""),
              R"({"BagData":{"Items":[{"ItemName":"money","count":)" +
                  std::to_string(Balance::Current().StartMoney + 40) + "}]}}");
    const nlohmann::json worldRecord =
        nlohmann::json::parse(services.prefs.GetString(GameScene::kWorldDataKey, ""));
    // Compared as parsed values, so the order of keys does not matter here.
    EXPECT_EQ(worldRecord["LevelData"], nlohmann::json::parse(R"({"LevelIndex":0,"Stars":3,"IsLevelStarted":true})"));
    EXPECT_EQ(worldRecord["MissionData"], nlohmann::json::parse(R"({"MissionIndex":0})"));
    // The site's points, grids and upgrade levels are saved with their starting state.
    EXPECT_FALSE(worldRecord["UnlockPoints"].empty());
    EXPECT_FALSE(worldRecord["ItemStackGrids"].empty());
    EXPECT_FALSE(worldRecord["IntValues"].empty());
}

}  // namespace
}  // namespace content
