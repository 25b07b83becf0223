/*
 * Drives a Joystick with simulated presses, drags and releases and checks its direction, the place
 * of its base and handle, and when the base is shown. Build() makes the touch area with base and
 * handle, fills in the stick's settings and runs the first frame. Tests then turn distances in
 * base radii into screen points with FromBase(), which measures from where the base is at that
 * moment, so the same argument gives another point once the base has moved. Tables of cases feed
 * the deflection, mode and auto-hide tests.
 */
#include "uikit/joystick/Joystick.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/PointerEventData.h"
#include "testkit/UiTestSupport.h"

namespace uikit {
namespace {

using engine::RectNode;
using engine::SceneObject;
using engine::Screen;
using engine::Vec2;
using engine::uitest::ExpectVec2Near;
using engine::uitest::MakeCanvas;
using engine::uitest::MakeImage;

// The base is 200 canvas units wide (radius 100), anchored at the lower-left corner of a touch
// area that stretches over the lower half of the canvas, at (300, 400) from that corner.
constexpr float kRadius = 100.0f;
const Vec2 kFixedPosition{300.0f, 400.0f};

// The defaults give a fixed, shown stick in a canvas. Designated initialisers must name the fields
// in this order, so moving one can break the callers that set several.
struct StickSetup {
    JoystickType type = JoystickType::Fixed;
    bool autoHide = false;
    // In base radii: how far the finger must be dragged before an auto-hidden base appears.
    float visibleMagnitude = 0.0f;
    float moveThreshold = 1.0f;
    float handleRange = 1.0f;
    AxisOptions axis = AxisOptions::Both;
    bool inCanvas = true;
};

class JoystickTest : public engine::uitest::UiTest {
protected:
    // Builds the stick and runs its first frame.
    Joystick& Build(const StickSetup& setup = {}) {
        engine::Node* parent = setup.inCanvas ? &MakeCanvas().GetNode() : nullptr;
        engine::Image& area = MakeImage(
            "Joystick", parent, {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}});
        background = &MakeImage("Background", &area.GetNode(),
                                {.anchorMin = {0, 0},
                                 .anchorMax = {0, 0},
                                 .position = kFixedPosition,
                                 .size = Vec2(2 * kRadius)})
                          .GetRectNode();
        // The handle starts at offset (7, 9), so finding it at (0, 0) later proves that the stick
        // put it there.
        handle =
            &MakeImage(
                 "Handle", &background->GetNode(),
                 {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {7, 9}, .size = {80, 80}})
                 .GetRectNode();
        stick = &area.Object().AddComponent<Joystick>();
        // The settings have to be filled in before the step below, in which the stick runs its
        // first frame with them.
        stick->_joystickType = setup.type;
        stick->_autoHide = setup.autoHide;
        stick->_visibleMagnitude = setup.visibleMagnitude;
        stick->_background = background;
        stick->_handle = handle;
        stick->SetMoveThreshold(setup.moveThreshold);
        stick->SetHandleRange(setup.handleRange);
        stick->SetAxisOptions(setup.axis);
        world.Step();
        return *stick;
    }

    Vec2 BaseCentre() const { return Vec2(background->GetNode().Position()); }
    // One base radius in screen pixels.
    float RadiusOnScreen() const { return kRadius * Screen::Width() / 1080.0f; }
    // The screen point `radii` base radii from the base centre as it is now.
    Vec2 FromBase(Vec2 radii) const { return BaseCentre() + radii * RadiusOnScreen(); }
    // Reads the base's own active flag, which can differ from the stick's IsVisible() when
    // auto-hide is off.
    bool BaseShown() const { return background->Object().ActiveSelf(); }

    Joystick* stick = nullptr;
    RectNode* background = nullptr;
    RectNode* handle = nullptr;
};

struct DeflectionCase {
    const char* name;
    Vec2 drag;  // base radii from the press at the base centre
    Vec2 direction;
    AxisOptions axis = AxisOptions::Both;
    float handleRange = 1.0f;
    // One base radius is 100 pixels at width 1080 and 50 at 540, while handle offsets stay in
    // canvas units.
    int screenWidth = 1080;  // 540 halves the canvas scale factor
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const DeflectionCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickDeflectionTest : public JoystickTest,
                               public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(JoystickDeflectionTest, DragTurnsBaseRadiiIntoDirectionAndHandleOffset) {
    const DeflectionCase& c = GetParam();
    Screen::SetSize(c.screenWidth, c.screenWidth * 16 / 9);
    Build({.handleRange = c.handleRange, .axis = c.axis});
    Press(BaseCentre());
    // A fixed base measures from its own centre, so a press right there is no deflection yet.
    ExpectVec2Near(stick->Direction(), {0, 0});
    MoveTo(FromBase(c.drag));
    ExpectVec2Near(stick->Direction(), c.direction, 1e-4f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), stick->Direction().x);
    EXPECT_FLOAT_EQ(stick->Vertical(), stick->Direction().y);
    // The range scales the handle but not the direction: half a radius at range 0.6 moves the
    // handle 0.5 * 100 * 0.6 = 30 units and still reads 0.5.
    ExpectVec2Near(handle->AnchoredPosition(), c.direction * kRadius * c.handleRange);

    Release();
    ExpectVec2Near(stick->Direction(), {0, 0});
    ExpectVec2Near(handle->AnchoredPosition(), {0, 0});
    EXPECT_FALSE(stick->IsTouched());
}

// Drags beyond the rim are cut to length one with their angle kept: (-3, 3) gives (-0.70711,
// 0.70711). A drag of 0.01 radii, one pixel at this width, is passed on unchanged, so there is no
// dead zone.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDeflectionTest,
    ::testing::Values(
        DeflectionCase{"HalfARadius", {0.5f, 0}, {0.5f, 0}},
        DeflectionCase{"ThreeRadii", {3, 0}, {1, 0}},
        DeflectionCase{"AHundredthOfARadiusCounts", {0.01f, 0}, {0.01f, 0}},
        DeflectionCase{"BeyondTheRimDiagonally", {-3, 3}, {-0.70711f, 0.70711f}},
        DeflectionCase{"HorizontalAxis", {0.3f, 0.4f}, {0.3f, 0}, AxisOptions::Horizontal},
        DeflectionCase{"VerticalAxis", {0.3f, -0.4f}, {0, -0.4f}, AxisOptions::Vertical},
        DeflectionCase{"ShortHandleRange", {0.5f, 0}, {0.5f, 0}, AxisOptions::Both, 0.6f},
        DeflectionCase{
            "HalfSizeScreen", {0.5f, 0.25f}, {0.5f, 0.25f}, AxisOptions::Both, 1.0f, 540},
        DeflectionCase{"HalfSizeScreenThreeRadii", {0, -3}, {0, -1}, AxisOptions::Both, 1.0f, 540}),
    [](const auto& info) { return std::string(info.param.name); });

struct ModeCase {
    const char* name;
    JoystickType type;
    Vec2 press;           // base radii from the fixed base centre
    Vec2 baseAfterPress;  // base centre, base radii from the fixed base centre
    Vec2 baseAfterDrag;   // after a drag of 1.5 radii to the right of the press
    Vec2 restPosition;    // the base's anchored position after the release
    float moveThreshold = 1.0f;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickModeTest : public JoystickTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(JoystickModeTest, PlacesTheBaseAtPressDragAndRelease) {
    const ModeCase& c = GetParam();
    Build({.type = c.type, .moveThreshold = c.moveThreshold});
    // Taken before the press, because the base may move later and the expectations are offsets
    // from this point.
    const Vec2 fixedCentre = BaseCentre();
    const Vec2 press = FromBase(c.press);
    Press(press);
    // Uses kRadius as pixels, which holds for a screen 1080 wide.
    ExpectVec2Near(BaseCentre(), fixedCentre + c.baseAfterPress * kRadius);
    MoveTo(press + Vec2(1.5f * kRadius, 0));
    ExpectVec2Near(BaseCentre(), fixedCentre + c.baseAfterDrag * kRadius);
    // Full deflection in each mode, even where the pulled base ends only 0.5 radii from the
    // finger.
    ExpectVec2Near(stick->Direction(), {1, 0});
    EXPECT_TRUE(BaseShown());

    Release();
    ExpectVec2Near(background->AnchoredPosition(), c.restPosition);
    ExpectVec2Near(stick->Direction(), {0, 0});
}

// At threshold 0.5 the drag pulls the Dynamic base by 1.5 - 0.5 = 1 radius, from 2 to 3. On
// release the fixed base keeps its place, while the other modes go to anchored position (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickModeTest,
    ::testing::Values(
        ModeCase{"Fixed", JoystickType::Fixed, {0.5f, 0}, {0, 0}, {0, 0}, kFixedPosition},
        ModeCase{"Floating", JoystickType::Floating, {2, 1}, {2, 1}, {2, 1}, {0, 0}},
        // Pulled 0.5 radii towards the finger, which stays 1 radius (the threshold) away.
        ModeCase{"Dynamic", JoystickType::Dynamic, {2, 1}, {2, 1}, {2.5f, 1}, {0, 0}},
        ModeCase{"DynamicHalfRadiusThreshold",
                 JoystickType::Dynamic,
                 {2, 1},
                 {2, 1},
                 {3, 1},
                 {0, 0},
                 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct AutoHideCase {
    const char* name;
    StickSetup setup;
    // Base shown: after the first frame, the press, a drag to 0.3 radii, a further drag, the
    // release.
    std::vector<bool> shown;
};

void PrintTo(const AutoHideCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickAutoHideTest : public JoystickTest,
                             public ::testing::WithParamInterface<AutoHideCase> {};

// Records the base after each of five steps and compares the whole sequence. The drag to 0.3 radii
// already passes the magnitude of 0.2, yet the base appears only with the next move, so the second
// drag is needed to see it.
TEST_P(JoystickAutoHideTest, ShowsTheBaseOneStepAfterTheVisibleMagnitude) {
    const AutoHideCase& c = GetParam();
    std::vector<bool> shown;
    Build(c.setup);
    shown.push_back(BaseShown());
    const Vec2 press = FromBase({1, 1});
    Press(press);
    shown.push_back(BaseShown());
    MoveTo(press + Vec2(0.3f * kRadius, 0));
    shown.push_back(BaseShown());
    MoveTo(press + Vec2(0.35f * kRadius, 0));
    shown.push_back(BaseShown());
    Release();
    shown.push_back(BaseShown());
    EXPECT_EQ(shown, c.shown);
    // The visible flag follows the base only with auto-hide: FixedIgnoresAutoHide ends with both
    // true, FloatingWithoutAutoHide ends shown but with the flag false.
    EXPECT_EQ(stick->IsVisible(), c.shown.back() && c.setup.autoHide);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickAutoHideTest,
    ::testing::Values(
        AutoHideCase{"Floating",
                     {.type = JoystickType::Floating, .autoHide = true, .visibleMagnitude = 0.2f},
                     {false, false, false, true, false}},
        AutoHideCase{"Dynamic",
                     {.type = JoystickType::Dynamic, .autoHide = true, .visibleMagnitude = 0.2f},
                     {false, false, false, true, false}},
        AutoHideCase{"FixedIgnoresAutoHide",
                     {.type = JoystickType::Fixed, .autoHide = true, .visibleMagnitude = 0.2f},
                     {true, true, true, true, true}},
        AutoHideCase{"FloatingWithoutAutoHide",
                     {.type = JoystickType::Floating},
                     {true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, PropertiesStoreAbsoluteValuesAndVisibilityWritesOnlyChanges) {
    Build({.type = JoystickType::Floating});
    stick->SetMoveThreshold(-2);
    stick->SetHandleRange(-0.5f);
    EXPECT_FLOAT_EQ(stick->MoveThreshold(), 2);
    EXPECT_FLOAT_EQ(stick->HandleRange(), 0.5f);

    // A floating base without auto-hide is shown but not "visible": writing false is no change.
    ASSERT_TRUE(BaseShown());
    ASSERT_FALSE(stick->IsVisible());
    stick->SetIsVisible(false);
    EXPECT_TRUE(BaseShown());
    // True and then false are two real changes, so this time the base is hidden.
    stick->SetIsVisible(true);
    stick->SetIsVisible(false);
    EXPECT_FALSE(BaseShown());
    EXPECT_FALSE(stick->IsVisible());
}

TEST_F(JoystickTest, SwitchingToFixedMidTouchKeepsTheValueAndShowsTheFixedBase) {
    Build({.type = JoystickType::Floating, .autoHide = true, .visibleMagnitude = 0.5f});
    const Vec2 press = FromBase({2, 1});
    Press(press);
    // A quarter radius stays below the visible magnitude of 0.5, so the base is still hidden at
    // the switch.
    MoveTo(press + Vec2(0.25f * kRadius, 0));
    ASSERT_FALSE(BaseShown());

    stick->SetMode(JoystickType::Fixed);
    EXPECT_TRUE(BaseShown());
    EXPECT_TRUE(stick->IsVisible());
    ExpectVec2Near(background->AnchoredPosition(), kFixedPosition);
    // The value still dates from the drag on the old base; the switch does not measure the finger
    // anew against the fixed one.
    ExpectVec2Near(stick->Direction(), {0.25f, 0});

    Release();
    ExpectVec2Near(background->AnchoredPosition(), kFixedPosition);
    EXPECT_TRUE(BaseShown());
}

TEST_F(JoystickTest, ExternalDirectionSteersWhileNoFingerIsDown) {
    Build();
    // (3, 4) has length 5 and is scaled down to (0.6, 0.8).
    stick->SetExternalDirection({3, 4});
    ExpectVec2Near(stick->Direction(), {0.6f, 0.8f});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.6f);

    Press(BaseCentre());
    ExpectVec2Near(stick->Direction(), {0, 0});  // the finger wins, even at rest
    MoveTo(FromBase({-0.5f, 0}));
    ExpectVec2Near(stick->Direction(), {-0.5f, 0});

    // The external direction was kept during the touch and takes over again.
    Release();
    ExpectVec2Near(stick->Direction(), {0.6f, 0.8f});
    stick->SetAxisOptions(AxisOptions::Horizontal);
    // The axis is cut after the scaling, so x stays 0.6 and does not grow to 1.
    ExpectVec2Near(stick->Direction(), {0.6f, 0});
    stick->SetExternalDirection({0, 0});
    ExpectVec2Near(stick->Direction(), {0, 0});
}

TEST_F(JoystickTest, SwitchedOffMidTouchLetsGo) {
    Build({.type = JoystickType::Floating});
    Press(FromBase({1, 0}));
    // The press brought the floating base under the finger, so this is half a radius right of the
    // press, not of the old base.
    MoveTo(FromBase({0.5f, 0}));
    ASSERT_GT(stick->Horizontal(), 0.0f);

    stick->Object().SetActive(false);  // e.g. the HUD hidden under a popup
    EXPECT_FALSE(stick->IsTouched());
    ExpectVec2Near(stick->Direction(), {0, 0});
    ExpectVec2Near(handle->AnchoredPosition(), {0, 0});

    // The finger still moves and lifts while the stick is off; neither may show once it is on
    // again.
    MoveTo(pointer() + Vec2(40, 0));
    Release();
    stick->Object().SetActive(true);
    world.Step();
    ExpectVec2Near(stick->Direction(), {0, 0});

    Press(FromBase({1, 1}));
    MoveTo(FromBase({0, 0.5f}));
    ExpectVec2Near(stick->Direction(), {0, 0.5f});
}

TEST_F(JoystickTest, OutsideACanvasItReportsAndMeasuresInScreenPixels) {
    ::testing::internal::CaptureStderr();
    Build({.type = JoystickType::Floating, .inCanvas = false});
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(Joystick::kNoCanvasMessage), std::string::npos) << log;

    // No canvas takes the pointer there, so the events come straight to the stick.
    engine::PointerEventData data;
    data.position = Vec2(50, 60);
    stick->OnPointerDown(data);
    ExpectVec2Near(BaseCentre(), data.position);
    // With no canvas scale, 50 pixels are half of the radius of 100.
    data.position += Vec2(0.5f * kRadius, 0);
    stick->OnDrag(data);
    ExpectVec2Near(stick->Direction(), {0.5f, 0});
}

TEST_F(JoystickTest, WithoutAHandleItWarnsAndIgnoresThePointer) {
    // Built by hand because Build() always sets the base and the handle, which this stick has to
    // lack.
    SceneObject& object = SceneObject::Create("Lonely", &MakeCanvas().GetNode());
    object.AddComponent<RectNode>();
    object.AddComponent<engine::Image>();
    Joystick& lonely = object.AddComponent<Joystick>();
    ::testing::internal::CaptureStderr();
    world.Step();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Joystick \"Lonely\" needs"), std::string::npos) << log;

    Press({540, 960});
    MoveTo({600, 960});
    ExpectVec2Near(lonely.Direction(), {0, 0});
    EXPECT_FALSE(lonely.IsTouched());
    // Switching the mode during the press has to cope with the missing base as well.
    lonely.SetMode(JoystickType::Floating);
    Release();
}

}  // namespace
}  // namespace uikit
