// The display path of a star award on the HUD: the stars fly to the level bar and land one by
// one, each raising the shown stars; the star that completes the shown level raises it and opens
// the level-up window, whose reward button pays the completed level's reward once and counts
// the level-up as seen.
#include "game/world/LevelUpPanel.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/WorldDataController.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemParticleSpawner.h"
#include "game/ui/TextDisplay.h"
#include "game/world/GameController.h"
#include "game/world/IRewardCollector.h"
#include "game/world/LevelDisplay.h"
#include "game/world/WorldController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"
#include "uikit/panel/UIPanel.h"

namespace game {
namespace {

using engine::HapticImpulse;
using engine::SceneObject;

// Records the rewards it is asked to collect.
class RecordingCollector : public engine::Component, public IRewardCollector {
public:
    // Calls are kept in order and nothing is paid out, so a reward paid twice shows up as a second
    // entry.
    void CollectRewards(const ItemType* itemType, std::int32_t itemCount) override {
        rewards.emplace_back(itemType, itemCount);
    }
    std::vector<std::pair<const ItemType*, std::int32_t>> rewards;
};

// The text and the body are put on one object, so a display needs just a name and a parent.
TextDisplay& AddTextDisplay(const char* name, engine::Node& parent) {
    SceneObject& object = SceneObject::Create(name, &parent);
    auto& display = object.AddComponent<TextDisplay>();
    display.text = &object.AddComponent<engine::Text>();
    display.body = &object.GetNode();
    return display;
}

class LevelUpTest : public ::testing::Test {
protected:
    // The managers of the game scene with a level table of 10 stars (30 money) and 20 stars (60
    // money), and the HUD's level bar, reward show and level-up window.
    LevelUpTest() {
        engine::SceneManager::RegisterScene("Game", [this](engine::Scene&) {
            testing::BuildItemManagers({&testing::Money()});
            // The object named "Game" is looked up and not created here, so the item managers have
            // to be built before this line.
            GameController& game = *SceneObject::Find("Game")->GetComponent<GameController>();
            // An empty template is enough, as the tests follow the stars by their landings and not
            // by their looks.
            game.starParticle = engine::ObjectTemplate("Star", [](SceneObject&) {});
            SceneObject::Create("World").AddComponent<WorldController>().Levels = {
                {10, &testing::Money(), 30}, {20, &testing::Money(), 60}};
            SceneObject& hud = SceneObject::Create("HUD");
            game.levelDisplay = &BuildLevelBar(hud.GetNode());
            game.itemParticleSpawner = &SceneObject::Create("Reward Show", &hud.GetNode())
                                            .AddComponent<ItemParticleSpawner>();
            // The collector is created before the window, because BuildWindow copies this pointer
            // into it. In the other order the window would keep a null collector.
            collector = &hud.AddComponent<RecordingCollector>();
            game.levelUpPanel = &BuildWindow(hud.GetNode());
        });
        engine::SceneManager::LoadScene("Game");
        world.Step();
    }

    // The bar is built with separate texts for the level and the stars, so that each can be read
    // on its own, and a scrollbar whose size stands for the filled share.
    LevelDisplay& BuildLevelBar(engine::Node& hud) {
        SceneObject& object = SceneObject::Create("Level Display", &hud);
        auto& display = object.AddComponent<LevelDisplay>();
        display.levelText = &AddTextDisplay("Level", object.GetNode());
        display.proggressText = &AddTextDisplay("Stars", object.GetNode());
        SceneObject& bar = SceneObject::Create("Bar", &object.GetNode());
        bar.GetNode().SetPosition(kBarPosition);
        bar.AddComponent<engine::RectNode>();
        display.proggressBar = &bar.AddComponent<engine::Scrollbar>();
        return display;
    }

    // The canvas group and the panel share the window's object, while the reward's text, icon and
    // body sit on one child, apart from the window's own level text.
    LevelUpPanel& BuildWindow(engine::Node& hud) {
        SceneObject& object = SceneObject::Create("Level Up", &hud);
        object.AddComponent<engine::CanvasGroup>();
        object.AddComponent<uikit::UIPanel>();
        auto& window = object.AddComponent<LevelUpPanel>();
        window.levelText = &object.AddComponent<engine::Text>();
        SceneObject& reward = SceneObject::Create("Reward", &object.GetNode());
        window.rewardItemDisplay = &reward.AddComponent<ItemDisplay>();
        window.rewardItemDisplay->text = &reward.AddComponent<engine::Text>();
        window.rewardItemDisplay->body = &reward.GetNode();
        window.rewardItemDisplay->iconImage = &reward.AddComponent<engine::Image>();
        window.itemCollector = collector;
        return window;
    }

    // These accessors go through the managers' instances on each call, so they work only once the
    // scene is loaded, which the constructor takes care of.
    static GameController& Game() { return *GameController::Instance(); }
    static WorldLeveData& Level() { return WorldDataController::Instance()->Data().LevelData; }
    static LevelDisplay& Bar() { return *Game().levelDisplay; }
    static LevelUpPanel& Window() { return *Game().levelUpPanel; }
    static std::string StarsText() { return Bar().proggressText->text->GetText(); }

    static constexpr engine::Vec3 kBarPosition{300.0f, 1800.0f, 0.0f};

    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    RecordingCollector* collector = nullptr;
};

TEST_F(LevelUpTest, StarsLandOneByOneAndTheCompletingStarRaisesTheLevelAndOpensTheWindow) {
    Level().LevelIndex = 0;
    Level().Stars = 8;
    Level().Init();
    // The bar is set up again after the level, since it was built with the new game's values. It
    // then reads 8 of 10 stars, a size of 0.8.
    Bar().Init();
    EXPECT_EQ(StarsText(), "8/10");
    EXPECT_NEAR(Bar().proggressBar->Size(), 0.8f, 1e-5f);

    struct Landing {
        int stars;
        double time;
    };
    std::vector<Landing> landings;
    // Added after both Init calls, so the list holds only what the show itself changes.
    Level().OnChangedStars.Add([&](int stars) {
        landings.push_back({stars, engine::Time::GameTime()});
    });
    Game().AddStarsForData(5);
    Game().AddStarsForDisplays(5);
    // The level-up is already counted by the data path, before any star has landed.
    EXPECT_EQ(Game().HasLevelUp(), 1);
    EXPECT_EQ(Game().HasStarRewards(), 1);
    EXPECT_TRUE(landings.empty()) << "nothing lands before the stars have flown";

    // The loop is limited to 5 s of game time, so a show that never ends fails the check below and
    // does not hang the test.
    const int frames = static_cast<int>(5.0 / engine::testing::TestWorld::kFrameTime);
    for (int i = 0; i < frames && Game().HasStarRewards() > 0; ++i) world.Step();
    ASSERT_EQ(Game().HasStarRewards(), 0) << "the show ends";

    // Five stars make six entries, because the star that completes the level reports 10 and then
    // the reset to 0.
    const std::vector<int> stars = {9, 10, 0, 1, 2, 3};
    ASSERT_EQ(landings.size(), stars.size());
    for (size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(landings[i].stars, stars[i]) << i;
    // Entries 3 and 4 are the landings of two different stars, the ones that show 1 and 2. Entries
    // 1 and 2 would not do, since 10 and 0 come from the same star.
    EXPECT_NEAR(landings[4].time - landings[3].time, ItemParticleSpawner::kFlightInterval, 0.02)
        << "one star per arrival";
    // The bar now measures against the second level's 20 stars: 3 / 20 = 0.15. Its text counts
    // levels from 1, so the shown index 1 reads "2".
    EXPECT_EQ(StarsText(), "3/20");
    EXPECT_NEAR(Bar().proggressBar->Size(), 0.15f, 1e-5f);
    EXPECT_EQ(Bar().levelText->text->GetText(), "2");
    EXPECT_EQ(Level().CurrentLevelIndex(), 1);
    EXPECT_EQ(services.haptics.Count(HapticImpulse::Medium), 5u);
    EXPECT_EQ(services.haptics.Count(HapticImpulse::Success), 1u);

    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(Window().levelText->GetText(), "2");
    // The window names the level just reached but offers the reward of the one completed: 30 from
    // the first row, not 60 from the second.
    EXPECT_EQ(Window().rewardItemDisplay->text->GetText(), "30");
    EXPECT_EQ(Game().HasLevelUp(), 1) << "the level-up counts until the window closes";
}

TEST_F(LevelUpTest, TheRewardButtonPaysTheCompletedLevelsRewardOnceAndClosesTheWindow) {
    Level().LevelIndex = 0;
    // One star short of 10, so a single award completes the level exactly and leaves nothing over.
    Level().Stars = 9;
    Level().Init();
    Game().AddStarsForData(1);
    Game().AddStarsForDisplays(1);
    // Two seconds are enough for the one star to fly and land and for the window to open.
    world.Run(2.0);
    ASSERT_TRUE(Window().IsOpen());
    ASSERT_EQ(Game().HasLevelUp(), 1);

    // Two presses in one frame and a third a frame later cover both a quick double press and a
    // press on a window that is already closing.
    Window().GetRewardButton();
    Window().GetRewardButton();
    world.Step();
    Window().GetRewardButton();
    ASSERT_EQ(collector->rewards.size(), 1u) << "paid once";
    EXPECT_EQ(collector->rewards[0].first, &testing::Money());
    EXPECT_EQ(collector->rewards[0].second, 30);
    // The first press counts the level-up as seen, and the later ones must not take the count
    // below zero.
    EXPECT_EQ(Game().HasLevelUp(), 0);
    EXPECT_FALSE(Window().IsOpen());
}

}  // namespace
}  // namespace game
