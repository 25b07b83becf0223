/*
 * Checks three ways of placing interface elements on the screen: anchors fitted to the safe area,
 * a rectangle clamped into the canvas, and an element that follows a point in the world. The first
 * two are driven by tables whose expected values are worked out from screen and canvas sizes.
 * Components are configured after being added and do their work during a stepped frame, whereas
 * ClampRect acts at once. Screen size and safe area are shared static state, so the safe area
 * tests set them before creating the component.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"
#include "testkit/UiTestSupport.h"
#include "uikit/popup/HUDElement.h"
#include "uikit/popup/UISafeArea.h"
#include "uikit/popup/UIUtility.h"

namespace uikit {
namespace {

using engine::Rect;
using engine::RectNode;
using engine::Screen;
using engine::Vec2;
using engine::uitest::ExpectVec2Near;
using engine::uitest::MakeCanvas;
using engine::uitest::MakeRect;

class ScreenPlacementTest : public engine::uitest::UiTest {};

// The expected anchors are fractions of the screen: the safe rectangle's edges in pixels divided
// by the width or the height.
struct SafeAreaCase {
    const char* name;
    int width;
    int height;
    Rect safe;
    SafeAreaSide side;
    BannerSide banner;
    Vec2 anchorMin;
    Vec2 anchorMax;
};

// A notched portrait phone: 1170 x 2532 with 141 pixels of notch above and 102 of home bar below;
// a landscape window of a phone turned left: the notch is at the left, 141 pixels wide.
constexpr Rect kPortraitSafe{0, 102, 1170, 2289};
// The right edge is at 141 + 2250 = 2391 of 2532, so there is an inset of 141 on that side too.
// The top edge is at 63 + 1107 = 1170, the full height, so only the bottom has a vertical inset.
constexpr Rect kLandscapeSafe{141, 63, 2250, 1107};

// The chosen side governs only the top and bottom insets, while the left and right ones are kept
// in both landscape rows. In "portrait, top" the upper anchor is (102 + 2289) / 2532 and the lower
// one stays 0. A banner takes 100 of the 2000 pixels, which is 0.05 of the height, and does so
// even when the side is None.
TEST_F(ScreenPlacementTest, SafeAreaAnchorsFollowTheChosenEdges) {
    const std::vector<SafeAreaCase> cases = {
        {"portrait, top",
         1170,
         2532,
         kPortraitSafe,
         SafeAreaSide::Top,
         BannerSide::None,
         {0, 0},
         {1, 2391.0f / 2532}},
        {"portrait, bottom",
         1170,
         2532,
         kPortraitSafe,
         SafeAreaSide::Bot,
         BannerSide::None,
         {0, 102.0f / 2532},
         {1, 1}},
        {"portrait, both",
         1170,
         2532,
         kPortraitSafe,
         SafeAreaSide::Both,
         BannerSide::None,
         {0, 102.0f / 2532},
         {1, 2391.0f / 2532}},
        {"portrait, none",
         1170,
         2532,
         kPortraitSafe,
         SafeAreaSide::None,
         BannerSide::None,
         {0, 0},
         {1, 1}},
        {"landscape, both, side insets kept",
         2532,
         1170,
         kLandscapeSafe,
         SafeAreaSide::Both,
         BannerSide::None,
         {141.0f / 2532, 63.0f / 1170},
         {2391.0f / 2532, 1}},
        {"landscape, top",
         2532,
         1170,
         kLandscapeSafe,
         SafeAreaSide::Top,
         BannerSide::None,
         {141.0f / 2532, 0},
         {2391.0f / 2532, 1}},
        {"banner below on a 2000 pixel screen",
         1000,
         2000,
         {0, 0, 1000, 2000},
         SafeAreaSide::Both,
         BannerSide::Bot,
         {0, 0.05f},
         {1, 1}},
        {"banner above, whole screen",
         1000,
         2000,
         {0, 0, 1000, 2000},
         SafeAreaSide::None,
         BannerSide::Top,
         {0, 0},
         {1, 0.95f}},
    };
    for (const SafeAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        // The starting size of 50 x 50 gives the rectangle offsets that are not zero, so the
        // checks below show that fitting clears them as well as setting the anchors.
        RectNode& area = MakeRect("Safe Area", &MakeCanvas().GetNode(), {.size = {50, 50}});
        auto& fitter = area.Object().AddComponent<UISafeArea>();
        fitter.safeAreaSide = c.side;
        fitter.bannerSide = c.banner;
        world.Step();  // fitted by its first frame
        ExpectVec2Near(area.AnchorMin(), c.anchorMin, 1e-5f);
        ExpectVec2Near(area.AnchorMax(), c.anchorMax, 1e-5f);
        ExpectVec2Near(area.OffsetMin(), {0, 0});
        ExpectVec2Near(area.OffsetMax(), {0, 0});
    }
}

TEST_F(ScreenPlacementTest, SafeAreaRefitsOnANewSizeOrOrientationOnly) {
    Screen::SetSize(1170, 2532);
    Screen::SetSafeArea(kPortraitSafe);
    RectNode& area = MakeRect("Safe Area", &MakeCanvas().GetNode());
    area.Object().AddComponent<UISafeArea>().safeAreaSide = SafeAreaSide::Both;
    world.Step();
    const Vec2 fitted = area.AnchorMin();

    Screen::SetSafeArea({0, 80, 1170, 2289});  // moved, same size: not noticed
    world.Step();
    ExpectVec2Near(area.AnchorMin(), fitted);
    // A change of orientation makes the component read the safe area again, and only then does the
    // move from 102 to 80 show in the anchor.
    Screen::SetOrientation(engine::ScreenOrientation::PortraitUpsideDown);
    world.Step();
    ExpectVec2Near(area.AnchorMin(), {0, 80.0f / 2532});

    // With a zero size the fractions would be divisions by zero, so the last good anchors have to
    // stay.
    Screen::SetSize(0, 0);  // a minimised window leaves the area as it was
    Screen::SetSafeArea({0, 0, 0, 0});
    world.Step();
    ExpectVec2Near(area.AnchorMin(), {0, 80.0f / 2532});
}

// The one anchor serves as both minimum and maximum, so the position is measured from a single
// point of the canvas.
struct ClampCase {
    const char* name;
    Vec2 anchor;
    Vec2 size;
    Vec2 position;
    Vec2 offset;
    Vec2 clamped;
};

TEST_F(ScreenPlacementTest, ClampRectKeepsAnElementInsideTheCanvas) {
    // The canvas is the 1080 x 1920 reference screen; elements are 100 high, pivot centred.
    const std::vector<ClampCase> cases = {
        {"inside stays", {0.5f, 0.5f}, {100, 100}, {200, -300}, {0, 0}, {200, -300}},
        {"past the right edge", {0.5f, 0.5f}, {100, 100}, {600, 0}, {0, 0}, {490, 0}},
        {"past the top, anchored at a corner", {0, 0}, {100, 100}, {50, 2000}, {0, 0}, {50, 1870}},
        {"wider than the canvas, left of low",
         {0.5f, 0.5f},
         {1200, 100},
         {-100, 0},
         {0, 0},
         {60, 0}},
        {"wider than the canvas, elsewhere", {0.5f, 0.5f}, {1200, 100}, {100, 0}, {0, 0}, {-60, 0}},
        {"offset lets it stand out left", {0.5f, 0.5f}, {100, 100}, {-600, 0}, {20, 0}, {-510, 0}},
        {"offset lets it stand out right", {0.5f, 0.5f}, {100, 100}, {600, 0}, {20, 0}, {510, 0}},
        {"negative offset keeps a margin", {0.5f, 0.5f}, {100, 100}, {600, 0}, {-30, 0}, {460, 0}},
    };
    engine::Canvas& canvas = MakeCanvas();
    // From a centred anchor the canvas reaches 540 to each side, so an element 100 wide stops at
    // 540 - 50 = 490. From the corner anchor the top limit is 1920 - 50 = 1870. An element 1200
    // wide has its limits crossed, low at 60 and high at -60: -100 is below the low one and goes
    // to 60, while 100 is not and goes to -60. An offset of 20 widens the limit to 510, and -30
    // narrows it to 460.
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectNode& element = MakeRect(
            "Element", &canvas.GetNode(),
            {.anchorMin = c.anchor, .anchorMax = c.anchor, .position = c.position, .size = c.size});
        UIUtility::ClampRect(canvas.GetRectNode(), element, c.offset);
        ExpectVec2Near(element.AnchoredPosition(), c.clamped);
    }
}

TEST_F(ScreenPlacementTest, HudElementFollowsItsWorldTargetInsideTheCanvas) {
    engine::SceneObject& eye = engine::SceneObject::Create("Camera");
    eye.GetNode().SetPosition({0, 0, -10});
    engine::SceneObject& target = engine::SceneObject::Create("Car");
    RectNode& bubble = MakeRect("Order Bubble", &MakeCanvas().GetNode(), {.size = {200, 100}});
    auto& element = bubble.Object().AddComponent<HUDElement>();
    element.Camera = &eye.AddComponent<engine::Camera>();
    element.Target = &target.GetNode();
    element.TargetOffset = {0, 1, 0};
    world.Step();
    // The expected height comes from the camera itself, at the target's position plus
    // TargetOffset. The target is straight ahead of the camera, so x is the middle of the screen,
    // 540.
    const float up = element.Camera->WorldToScreenPoint({0, 1, 0}).y;
    engine::uitest::ExpectVec3Near(bubble.GetNode().Position(), {540, up, 0});

    // Far to the side: kept inside, standing 20 units out past the edge.
    target.GetNode().SetPosition({-100, 0, 0});
    element.EnableClamp = true;
    element.ClampOffset = {20, 0};
    world.Step();
    // Half of the 200 wide bubble puts its centre at 100 when it touches the left edge, and the
    // clamp offset lets it go 20 further, to 80.
    EXPECT_NEAR(bubble.GetNode().Position().x, 100 - 20, 1e-3f);
}

}  // namespace
}  // namespace uikit
