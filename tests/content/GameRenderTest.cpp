// The scene "Game" drawn off-screen as `drivein play --screenshot` draws it: a portrait frame of
// the lit site within the draw-call budget, saved as a PNG, with the HUD's money counter on it.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/hud/HudBuilder.h"
#include "content/scenes/SceneCatalog.h"
#include "content/tables/Balance.h"
#include "content/wiring/PlayerBuilder.h"
#include "corelib/core/Extentions.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/data/ItemType.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemDisplays.h"
#include "testkit/TempDir.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"
#include "uikit/joystick/Joystick.h"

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

// The stick is a ring round a faint disc with a round knob: hidden while idle, under the thumb
// while held, the knob following the thumb, and gone again on release.
TEST_F(GameRenderTest, TheStickShowsARingAndAKnobUnderTheThumbWhileHeld) {
    engine::SceneObject* area = engine::SceneObject::Find(PlayerBuilder::kJoystickName);
    ASSERT_NE(area, nullptr);
    auto* stick = area->GetComponent<uikit::Joystick>();
    ASSERT_NE(stick, nullptr);
    const engine::RectNode& base = *stick->_background;
    EXPECT_EQ(base.Object().GetComponent<engine::Image>()->Sprite(), engine::SpriteLibrary::kRing);
    EXPECT_EQ(stick->_handle->Object().GetComponent<engine::Image>()->Sprite(),
              engine::SpriteLibrary::kCircle);
    EXPECT_FALSE(base.Object().ActiveInHierarchy()) << "hidden while idle";

    // In screen pixels: the thumb presses low in the middle and moves right.
    const engine::Vec2 press(270.0f, 250.0f);
    const float radius = 0.5f * base.Size().x * base.GetNode().LossyScale().x;
    const engine::Vec2 knob = press + engine::Vec2(0.6f * radius, 0.0f);
    const engine::Vec2 ring = press - engine::Vec2(0.92f * radius, 0.0f);
    const auto brightness = [&](engine::Vec2 at) {
        const engine::Vec4 pixel =
            shot_.PixelAt(static_cast<int>(at.x), kPortrait.height - 1 - static_cast<int>(at.y));
        return (pixel.x + pixel.y + pixel.z) / 3.0f;
    };
    const auto frame = [&] {
        world_.Step();
        renderer_.Render(kPortrait);
        shot_ = engine::Screenshot::Capture(renderer_);
    };
    frame();
    const float idleKnob = brightness(knob);
    const float idleRing = brightness(ring);

    engine::PointerEventData thumb;
    thumb.position = press;
    stick->OnPointerDown(thumb);
    thumb.position = knob;
    stick->OnDrag(thumb);
    frame();
    EXPECT_TRUE(base.Object().ActiveInHierarchy()) << "shown while held";
    EXPECT_GT(brightness(knob), idleKnob + 0.3f) << "the knob under the thumb";
    EXPECT_GT(brightness(ring), idleRing + 0.2f) << "the ring round the press";
    EXPECT_LT(brightness(press - engine::Vec2(0.5f * radius, 0.0f)), brightness(ring))
        << "inside the ring only a faint disc";

    stick->OnPointerUp(thumb);
    frame();
    EXPECT_FALSE(base.Object().ActiveInHierarchy()) << "hidden on release";
    EXPECT_NEAR(brightness(ring), idleRing, 0.1f);
}

}  // namespace
}  // namespace content
