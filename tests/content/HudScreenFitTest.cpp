// The HUD of the scene "Game" on screens of every shape: the canvas scales the 1080 x 1920
// layout by the screen's shorter side, and the counters stay inside the safe area, at the top,
// clear of the middle of the field.
#include <gtest/gtest.h>

#include <vector>

#include "content/hud/HudBuilder.h"
#include "content/scenes/SceneCatalog.h"
#include "engine/math/Rect.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "game/data/ItemType.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemDisplays.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
    engine::Rect safe;
    float scale;
};

class HudScreenFitTest : public ::testing::Test {
protected:
    HudScreenFitTest() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(SceneCatalog::kGameScene);
        world.Run(2.0);  // past the counters' first pop
    }
    ~HudScreenFitTest() override { engine::Screen::Reset(); }

    static const engine::RectNode& MoneyCounter() {
        engine::SceneObject* row = engine::SceneObject::Find(HudBuilder::kItemDisplaysName);
        const game::ItemDisplay* money =
            row->GetComponent<game::ItemDisplays>()->FindDisplay(game::ItemType::kMoney);
        return *money->GetComponent<engine::RectNode>();
    }

    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
};

TEST_F(HudScreenFitTest, CountersKeepTheirSizeAndStayInTheSafeAreaInEveryOrientation) {
    const std::vector<ScreenCase> cases = {
        {"reference phone", 1080, 1920, {0, 0, 1080, 1920}, 1.0f},
        {"notched portrait phone", 1170, 2532, {0, 102, 1170, 2289}, 1170.0f / 1080},
        {"landscape window", 1920, 1080, {0, 0, 1920, 1080}, 1.0f},
        {"small landscape window", 1280, 720, {0, 0, 1280, 720}, 720.0f / 1080},
        {"notched landscape phone", 2532, 1170, {141, 63, 2250, 1107}, 1170.0f / 1080},
    };
    const engine::Canvas& canvas =
        *engine::SceneObject::Find(HudBuilder::kHudName)->GetComponent<engine::Canvas>();
    const engine::Vec2 referenceSize = MoneyCounter().Size();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetSafeArea(c.safe);
        world.Step(2);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);

        const auto corners = MoneyCounter().WorldCorners();  // pixels on the screen
        EXPECT_NEAR(corners[2].x - corners[0].x, referenceSize.x * c.scale, 1e-2f);
        EXPECT_NEAR(corners[2].y - corners[0].y, referenceSize.y * c.scale, 1e-2f);
        EXPECT_GE(corners[0].x, c.safe.x - 1e-2f);
        EXPECT_LE(corners[2].x, c.safe.x + c.safe.width + 1e-2f);
        EXPECT_LE(corners[2].y, c.safe.y + c.safe.height + 1e-2f);
        EXPECT_GT(corners[0].y, c.height * 0.75f);  // in the top band, clear of the field
    }
}

}  // namespace
}  // namespace content
