// The scene "Game" drawn off-screen as `drivein play --screenshot` draws it: a portrait frame of
// the lit site within the draw-call budget, saved as a PNG, with the HUD's money counter on it.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/hud/HudBuilder.h"
#include "content/scenes/SceneCatalog.h"
#include "content/tables/Balance.h"
#include "corelib/core/Extentions.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/data/ItemType.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemDisplays.h"
#include "testkit/TempDir.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

constexpr engine::PixelSize kPortrait{540, 960};

class GameRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = engine::OffscreenContext::Create(kPortrait);
        if (!context_) {
            GTEST_SKIP() << "no off-screen EGL context (surfaceless Mesa EGL with GLES 3) on this "
                            "machine; scripts/install-deps installs it";
        }
        ASSERT_TRUE(renderer_.Initialize());
        engine::Screen::SetSize(kPortrait.width, kPortrait.height);
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(SceneCatalog::kGameScene);
        world_.Run(1.0);
        renderer_.Render(kPortrait);
        shot_ = engine::Screenshot::Capture(renderer_);
    }
    void TearDown() override { engine::Screen::Reset(); }

    game::testing::ScopedServices services_;
    engine::testing::TestWorld world_{false};
    std::unique_ptr<engine::OffscreenContext> context_;
    // After the context, so that it goes first, while the context is still there.
    engine::Renderer renderer_;
    engine::Screenshot shot_;
};

TEST_F(GameRenderTest, TheGameIsAPortraitPictureOfTheLitSite) {
    ASSERT_EQ(shot_.Size(), kPortrait);
    EXPECT_GT(shot_.DistinctColors(1000), 200) << "the frame is (nearly) a single colour";
    EXPECT_GT(renderer_.Stats().meshInstances, 50);
    EXPECT_LT(renderer_.Stats().drawCalls, 300);

    engine::testing::TempDir dir;
    const std::string path = dir.Sub("game.png");
    ASSERT_TRUE(shot_.WritePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

// The counter's label is drawn where its rectangle is: some of its pixels are the bright text
// over the counter's dark panel.
TEST_F(GameRenderTest, TheHudsMoneyCounterShowsTheStartingMoney) {
    engine::SceneObject* row = engine::SceneObject::Find(HudBuilder::kItemDisplaysName);
    ASSERT_NE(row, nullptr);
    const auto* displays = row->GetComponent<game::ItemDisplays>();
    ASSERT_NE(displays, nullptr);
    const game::ItemDisplay* money = displays->FindDisplay(game::ItemType::kMoney);
    ASSERT_NE(money, nullptr);
    ASSERT_NE(money->text, nullptr);
    EXPECT_EQ(money->text->GetText(),
              corelib::Extentions::ShortFormat(Balance::Current().StartMoney, 2));

    const auto* rect = money->text->Object().GetComponent<engine::RectNode>();
    ASSERT_NE(rect, nullptr);
    const auto corners = rect->WorldCorners();
    int bright = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[1].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
            const engine::Vec4 pixel = shot_.PixelAt(x, kPortrait.height - 1 - y);
            bright += pixel.x > 0.85f && pixel.y > 0.85f && pixel.z > 0.85f;
        }
    }
    EXPECT_GT(bright, 20) << "no text drawn in the money counter";
}

}  // namespace
}  // namespace content
