// The HUD of the scene "Game" as the app loads it: a screen-space canvas whose money counter
// shows the bag's money from the start and follows it.
#include "content/hud/HudBuilder.h"

#include <string>

#include <gtest/gtest.h>

#include "content/scenes/SceneCatalog.h"
#include "content/tables/Balance.h"
#include "corelib/core/Extentions.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemType.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemDisplays.h"
#include "game/world/GameController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

class HudBuilderTest : public ::testing::Test {
protected:
    HudBuilderTest() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(SceneCatalog::kGameScene);
        world.Step();
    }

    static game::ItemDisplay* MoneyCounter() {
        engine::SceneObject* row = engine::SceneObject::Find(HudBuilder::kItemDisplaysName);
        auto* displays = row ? row->GetComponent<game::ItemDisplays>() : nullptr;
        return displays ? displays->FindDisplay(game::ItemType::kMoney) : nullptr;
    }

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
    EXPECT_EQ(money->text->GetText(),
              corelib::Extentions::ShortFormat(Balance::Current().StartMoney, 2));
    EXPECT_TRUE(money->iconImage->Enabled());

    game::GameController::Instance()->AddMoney(1500);
    EXPECT_EQ(money->text->GetText(),
              corelib::Extentions::ShortFormat(Balance::Current().StartMoney + 1500, 2));
    EXPECT_TRUE(money->IsPopping());
}

}  // namespace
}  // namespace content
