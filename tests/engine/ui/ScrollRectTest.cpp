#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Scrollbar.h"
#include "testkit/UiTestSupport.h"

namespace engine {
namespace {

using uitest::MakeCanvas;
using uitest::MakeImage;
using uitest::MakeRect;

const Vec2 kCentre{540.0f, 960.0f};
constexpr float kViewTop = 400.0f;  // the 600 x 800 view's top edge in its own space

// Counts the drag brackets the scroll view's object receives.
class DragBrackets : public Component, public BeginDragHandler, public EndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0;
    int ends = 0;
};

// A vertical list: a 600 x 800 view with a 2000 high content whose top starts at the view's top.
class ScrollRectTest : public uitest::UiTest {
protected:
    ScrollRectTest() {
        Canvas& canvas = MakeCanvas();
        Image& view = MakeImage("Scroll View", &canvas.GetNode(), {.size = {600, 800}});
        view.Object().AddComponent<RectMask>();
        brackets = &view.Object().AddComponent<DragBrackets>();
        content = &MakeRect(
            "Content", &view.GetNode(),
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 2000}});
        scroll = &view.Object().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->OnValueChanged().Add([this](Vec2 position) { reported = position; });
    }

    // Presses at the centre and moves the pointer by `offset` in `steps` equal frames.
    void Drag(Vec2 offset, int steps) {
        Press(kCentre);
        for (int i = 1; i <= steps; ++i) MoveTo(kCentre + offset * (static_cast<float>(i) / steps));
    }

    float ContentTop() const { return scroll->ContentPosition().y; }

    ScrollRect* scroll = nullptr;
    RectNode* content = nullptr;
    DragBrackets* brackets = nullptr;
    Vec2 reported{-1.0f};
};

TEST_F(ScrollRectTest, DragMovesContentAndEndsOnce) {
    scroll->SetInertia(false);
    world.Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    Drag({0, 200}, 20);  // the first 10 pixels only pass the drag threshold
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(ContentTop(), kViewTop + 190.0f, 1e-3f);
    Release();
    world.Step(10);

    EXPECT_EQ(brackets->begins, 1);
    EXPECT_EQ(brackets->ends, 1);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_NEAR(ContentTop(), kViewTop + 190.0f, 1e-3f);
    const float expected = 1010.0f / 1200.0f;  // hidden length 2000 - 800, 190 of it scrolled
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), expected, 1e-4f);
    EXPECT_NEAR(reported.y, expected, 1e-4f);
    // The other axis does not scroll: the content stays centred horizontally.
    EXPECT_NEAR(scroll->ContentPosition().x, 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticPullSpringsBackAndClampedStops) {
    scroll->SetInertia(false);
    Drag({0, -310}, 10);  // down, past the top: the content lags behind the finger
    const float pulled = ContentTop() - kViewTop;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -300.0f);
    Release();
    world.Run(1.0);
    EXPECT_NEAR(ContentTop(), kViewTop, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);

    scroll->SetMovementType(ScrollMovement::Clamped);
    Drag({0, -310}, 10);
    EXPECT_NEAR(ContentTop(), kViewTop, 1e-3f);
    Release();
}

TEST_F(ScrollRectTest, ReleasedFlickGlidesOnAndComesToRest) {
    Drag({0, 300}, 5);
    Release();
    const float atRelease = ContentTop();
    world.Step(5);
    EXPECT_GT(ContentTop(), atRelease);  // inertia
    world.Run(5.0);
    EXPECT_EQ(scroll->Velocity(), Vec2(0.0f));
    EXPECT_GE(scroll->VerticalNormalizedPosition(), -1e-3f);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesThePosition) {
    RectNode& track = MakeRect("Scrollbar", &scroll->GetNode(), {.size = {20, 800}});
    RectNode& handle = MakeRect("Handle", &track.GetNode());
    Scrollbar& bar = track.Object().AddComponent<Scrollbar>();
    bar.SetDirection(ScrollbarDirection::BottomToTop);
    bar.SetHandleRect(&handle);
    scroll->SetVerticalScrollbar(&bar);
    world.Step();
    EXPECT_FLOAT_EQ(bar.Size(), 0.4f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_NEAR(handle.Size().y, 320.0f, 1e-3f);  // 0.4 of the track, at its top
    EXPECT_NEAR(handle.WorldCorners()[1].y, kCentre.y + 400.0f, 1e-3f);

    bar.SetValue(0.0f);  // to the bottom of the list
    EXPECT_NEAR(ContentTop(), -kViewTop + 2000.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
