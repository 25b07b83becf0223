// The HUD of the scene "Game" as the app loads it: a screen-space canvas whose money counter
// shows the bag's money from the start and follows it.
#include "content/hud/HudBuilder.h"

#include <string>

#include <gtest/gtest.h>

#include "content/hud/HudKit.h"
#include "content/hud/SettingsBuilder.h"
#include "content/scenes/SceneCatalog.h"
#include "content/tables/Balance.h"
#include "corelib/core/Extentions.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/data/ItemType.h"
#include "game/ui/AnimatedInfoText.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemDisplays.h"
#include "game/ui/RequiredLevelInfoPopup.h"
#include "game/ui/TextDisplay.h"
#include "game/world/GameController.h"
#include "game/world/LevelDisplay.h"
#include "game/world/LevelUpPanel.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"
#include "uikit/widgets/AnimatedInfo.h"
#include "uikit/widgets/AnimatedInfoPanel.h"

namespace content {
namespace {

// Loads the real game scene for each test and checks the HUD through the live objects in it. The
// constructor leaves every test with a loaded scene one frame old. The tests then act through the
// GameController instance and read the outcome back from the widgets, so the links between
// controller, counters and panels are what is exercised. World frames are stepped only where
// layout, start-up or animation needs time to pass.
class HudBuilderTest : public ::testing::Test {
protected:
    HudBuilderTest() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(SceneCatalog::kGameScene);
        // This frame carries out the load, and the start comes a frame later. A test that relies
        // on started components has to step once more.
        world.Step();
    }

    // Searches the scene anew on each call and gives null when the row, its component or the money
    // display is absent, so callers assert on the result before using it.
    static game::ItemDisplay* MoneyCounter() {
        engine::SceneObject* row = engine::SceneObject::Find(HudBuilder::kItemDisplaysName);
        auto* displays = row ? row->GetComponent<game::ItemDisplays>() : nullptr;
        return displays ? displays->FindDisplay(game::ItemType::kMoney) : nullptr;
    }

    // Declared before the world, so the services exist when the world is built and outlive it on
    // teardown.
    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
};

TEST_F(HudBuilderTest, GameShowsTheMoneyOnAScreenSpaceCanvasAndFollowsIt) {
    const engine::SceneObject* hud = engine::SceneObject::Find(HudBuilder::kHudName);
    ASSERT_NE(hud, nullptr);
    const auto* canvas = hud->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderMode(), engine::CanvasRenderMode::ScreenSpace);

    game::ItemDisplay* money = MoneyCounter();
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(money->Object().GetNode().IsChildOf(hud->GetNode()));
    // The expected text goes through the same formatter and balance table as the game, so retuning
    // the starting money does not break the test.
    EXPECT_EQ(money->text->GetText(),
              corelib::Extentions::ShortFormat(Balance::Current().StartMoney, 2));
    EXPECT_TRUE(money->iconImage->Enabled());

    // No frame is stepped after this call: the new text and the pop must both be there as soon as
    // it returns.
    game::GameController::Instance()->AddMoney(1500);
    EXPECT_EQ(money->text->GetText(),
              corelib::Extentions::ShortFormat(Balance::Current().StartMoney + 1500, 2));
    EXPECT_TRUE(money->IsPopping());
}

// The corner buttons sit under the top strip, since the level bar and the bag counters take its
// whole width, and above the line's notice: a large amount does not run under the settings
// button, nor the notice over the speed button.
TEST_F(HudBuilderTest, TheCornerButtonsLeaveTheMoneyCounterAndTheLineNoticeClear) {
    game::GameController::Instance()->AddMoney(999999);
    world.Step();
    struct Box {
        engine::Vec2 min, max;
    };
    // Grows a box from the first corner over the others, so the order of the corners does not
    // matter. The object must have a RectNode, as the pointer is used unchecked.
    auto boxOf = [](const engine::SceneObject& object) {
        const auto corners = object.GetComponent<engine::RectNode>()->WorldCorners();
        Box box{engine::Vec2(corners[0]), engine::Vec2(corners[0])};
        for (const engine::Vec3& corner : corners) {
            box.min = glm::min(box.min, engine::Vec2(corner));
            box.max = glm::max(box.max, engine::Vec2(corner));
        }
        return box;
    };
    const engine::SceneObject* notice = engine::SceneObject::Find("Line Notice");
    // A missing notice leaves the board null too, which the assertion below reports before
    // anything is dereferenced.
    const engine::Node* noticeBoard =
        notice ? notice->GetNode().Find(std::string(HudKit::kSafeAreaName) + "/Board") : nullptr;
    ASSERT_NE(MoneyCounter(), nullptr);
    ASSERT_NE(noticeBoard, nullptr);
    for (const engine::SceneObject* clear : {&MoneyCounter()->Object(), &noticeBoard->Object()}) {
        const Box box = boxOf(*clear);
        for (std::string_view name :
             {SettingsBuilder::kSettingsButtonName, SettingsBuilder::kSpeedButtonName,
              SettingsBuilder::kFocusButtonName}) {
            const engine::SceneObject* button = engine::SceneObject::Find(name);
            ASSERT_NE(button, nullptr) << name;
            const Box corner = boxOf(*button);
            // One axis with a gap is enough, and touching edges count as apart: with box.max.x at
            // 100, a button starting at 100 passes, while one starting at 99 needs a gap
            // elsewhere.
            const bool apart = corner.min.x >= box.max.x || corner.max.x <= box.min.x ||
                               corner.min.y >= box.max.y || corner.max.y <= box.min.y;
            EXPECT_TRUE(apart) << name << " overlaps " << clear->Name();
        }
    }
}

TEST_F(HudBuilderTest, TheGameControllerDrivesTheLevelBarTheWindowAndTheInfoLines) {
    world.Step();  // the game controller draws the level bar before its first frame
    game::GameController& game = *game::GameController::Instance();
    ASSERT_NE(game.levelDisplay, nullptr);
    ASSERT_NE(game.itemParticleSpawner, nullptr);
    ASSERT_NE(game.levelUpPanel, nullptr);
    ASSERT_NE(game.AnimatedInfoPanel, nullptr);
    EXPECT_TRUE(game.starParticle.Valid());
    // The label counts from one and the table from zero, so level "1" takes its star requirement
    // from Levels[0].
    EXPECT_EQ(game.levelDisplay->levelText->text->GetText(), "1");
    EXPECT_EQ(game.levelDisplay->proggressText->text->GetText(),
              "0/" + std::to_string(Balance::Current().Levels[0].RequirementStar));
    EXPECT_FALSE(game.levelUpPanel->IsOpen());
    EXPECT_NE(game.levelUpPanel->itemCollector, nullptr) << "the avatar takes the reward";
    EXPECT_NE(game::RequiredLevelInfoPopup::Instance(), nullptr);

    struct Line {
        // A member pointer lets one loop check both kinds of message.
        void (game::GameController::*say)(std::string_view);
        const char* text;
    };
    for (const Line& line :
         {Line{&game::GameController::AddNegativeAnimatedInfoText, "Insufficient money!"},
          Line{&game::GameController::AddPozitiveAnimatedInfoText, "Upgraded to level 2"}}) {
        SCOPED_TRACE(line.text);
        (game.*line.say)(line.text);
        const std::vector<uikit::AnimatedInfo*>& lines = game.AnimatedInfoPanel->Infos("Info");
        ASSERT_FALSE(lines.empty());
        // The newest line is at the back; the first message may still be listed on the second
        // pass.
        const auto* label = lines.back()->GetComponent<game::AnimatedInfoText>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text->GetText(), line.text);
    }
    // No frame has run since the lines were added, so these three seconds cover their whole life.
    world.Run(3.0);
    EXPECT_TRUE(game.AnimatedInfoPanel->Infos("Info").empty()) << "the lines go once risen";
}

}  // namespace
}  // namespace content
