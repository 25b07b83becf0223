/*
 * Checks how a canvas takes its scale and size from the screen, in which order root canvases are
 * listed, and what the screen itself reports. The tests change the static Screen and read the
 * canvas back without stepping a frame, so a new size has to reach the canvas and its stretched
 * children at once. Expected scales start from a 1080 x 1920 reference, where the scale is 1.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"
#include "testkit/UiTestSupport.h"

namespace engine {
namespace {

using uitest::ExpectVec2Near;
using uitest::ExpectVec3Near;
using uitest::MakeCanvas;
using uitest::MakeRect;

class CanvasTest : public uitest::UiTest {};

struct ScaleCase {
    std::string name;
    Vec2 screen;
    float match;
    float scale;
};

TEST_F(CanvasTest, ScaleFactorFollowsScreenAndMatch) {
    // The shorter screen side is divided by 1080 and the longer by 1920; match 0 takes the first
    // ratio, 1 the second and 0.5 their geometric mean. 1080 x 2400 gives 1 and 1.25, so
    // sqrt(1.25) at 0.5; 2160 x 960 gives about 0.889 and 1.125, whose product is 1.
    const std::vector<ScaleCase> cases = {
        {"reference screen", {1080, 1920}, 0.0f, 1.0f},
        {"half size", {540, 960}, 0.5f, 0.5f},
        {"double size", {2160, 3840}, 1.0f, 2.0f},
        {"tall phone, match width", {1080, 2400}, 0.0f, 1.0f},
        {"tall phone, match height", {1080, 2400}, 1.0f, 1.25f},
        {"tall phone, blend in log space", {1080, 2400}, 0.5f, std::sqrt(1.25f)},
        {"landscape, blend cancels", {2160, 960}, 0.5f, 1.0f},
        {"landscape window, shorter side", {1920, 1080}, 0.0f, 1.0f},
        {"small landscape window, shorter side", {1280, 720}, 0.0f, 720.0f / 1080.0f},
        {"landscape phone, shorter side", {2400, 1080}, 0.0f, 1.0f},
        {"landscape phone, longer side", {2400, 1080}, 1.0f, 1.25f},
    };
    // One canvas goes through all the cases, so each also checks that nothing is left over from
    // the case before.
    Canvas& canvas = MakeCanvas();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        // The canvas covers the screen: reference units times the scale are pixels.
        ExpectVec2Near(canvas.GetRectNode().Size() * c.scale, c.screen, 1e-2f);
        const auto corners = canvas.GetRectNode().WorldCorners();
        ExpectVec3Near(corners[0], {0, 0, 0}, 1e-2f);
        ExpectVec3Near(corners[2], {c.screen.x, c.screen.y, 0}, 1e-2f);
    }
}

TEST_F(CanvasTest, ScreenChangeRefitsCanvasAndItsStretchedChildren) {
    Canvas& canvas = MakeCanvas();
    RectNode& topBar =
        MakeRect("Top Bar", &canvas.GetNode(),
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 200}});
    Screen::SetSize(1080, 2400);  // match width: scale stays 1, the canvas gets taller
    ExpectVec2Near(canvas.GetRectNode().Size(), {1080, 2400});
    // Corners run clockwise from the bottom left, so 1 is the top left and 3 the bottom right. The
    // bar hangs from the top edge by its pivot: 2400 - 200 = 2200.
    const auto corners = topBar.WorldCorners();
    ExpectVec3Near(corners[1], {0, 2400, 0});
    ExpectVec3Near(corners[3], {1080, 2200, 0});

    // A zero-sized (minimised) screen leaves the canvas as it was.
    Screen::SetSize(0, 0);
    ExpectVec2Near(canvas.GetRectNode().Size(), {1080, 2400});
}

TEST_F(CanvasTest, RootCanvasesDrawInSortOrderThenEnableOrder) {
    Canvas& hud = MakeCanvas("HUD", 0);
    Canvas& popup = MakeCanvas("Popup", 10);
    Canvas& overlay = MakeCanvas("Overlay", 0);
    // Begins as a root with the highest order; if it still counted as one after moving below the
    // HUD, it would come last in the lists below.
    Canvas& nested = MakeCanvas("Nested", 50);
    nested.GetNode().SetParent(&hud.GetNode());
    nested.Object().SetActive(false);
    nested.Object().SetActive(true);  // re-enabled below a canvas: part of that canvas's tree

    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{&hud, &overlay, &popup}));
    popup.SetSortOrder(-1);
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{&popup, &hud, &overlay}));
    hud.Object().SetActive(false);
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{&popup, &overlay}));
}

TEST_F(CanvasTest, WorldSpaceCanvasKeepsItsOwnRectangle) {
    SceneObject& label = SceneObject::Create("Label");
    label.AddComponent<RectNode>().SetSizeDelta(Vec2(2.0f, 0.5f));
    Canvas& canvas = label.AddComponent<Canvas>(CanvasRenderMode::WorldSpace);
    label.GetNode().SetLocalPosition(Vec3(3.0f, 2.0f, 5.0f));
    Screen::SetSize(540, 960);
    // A canvas fitted to this 540 x 960 screen would have scale 0.5; in world space the size is in
    // world units and the screen has no say.
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
    ExpectVec2Near(canvas.GetRectNode().Size(), {2.0f, 0.5f});
    ExpectVec3Near(label.GetNode().Position(), {3, 2, 5});
}

TEST(ScreenTest, SafeAreaFollowsScreenUntilSetAndChangesAreAnnounced) {
    Screen::Reset();
    int changes = 0;
    const ListenerId listener = Screen::Changed().Add([&] { ++changes; });

    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
    Screen::SetSize(1170, 2532);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1170, 2532}));
    Screen::SetSafeArea({0, 102, 1170, 2289});
    Screen::SetSize(1170, 2532);  // no change, no announcement
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Screen::SetDpi(460.0f);
    Screen::SetDpi(-1.0f);  // refused
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 102, 1170, 2289}));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::Dpi(), 460.0f);
    // The four are the first SetSize, the safe area, the orientation and the 460 dpi; the repeated
    // size and the refused dpi add nothing.
    EXPECT_EQ(changes, 4);

    Screen::SetSize(-5, 100);  // negative sizes are taken as 0
    EXPECT_EQ(Screen::Width(), 0);
    Screen::Reset();
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
    // The listener writes to a local through a reference, so it has to go before the test returns.
    Screen::Changed().Remove(listener);
}

}  // namespace
}  // namespace engine
