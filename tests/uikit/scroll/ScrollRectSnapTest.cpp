// The snapping strip as a player drags it: where a release comes to rest, how fast the content
// glides there, and how the scale effect shrinks the elements beside the centred one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/RectNode.h"
#include "testkit/AllocationCounter.h"
#include "testkit/UiTestSupport.h"
#include "uikit/scroll/ScrollRectSnap.h"
#include "uikit/scroll/ScrollRectSnapScaleEffect.h"
#include "uikit/scroll/SnapStripBuilder.h"

namespace uikit {
namespace {

using engine::Vec2;
using Mode = ScrollRectSnap::TransitionMode;
using Direction = ScrollRectSnap::Direction;

// Drags start here, and OffCentre takes this point as the viewport's centre.
const Vec2 kCentre{540.0f, 960.0f};
constexpr int kElements = 4;
// Elements 160 wide, 40 apart: the centres are 200 units apart.
constexpr float kStep = 200.0f;

class ScrollRectSnapTest : public engine::uitest::UiTest {
protected:
    ScrollRectSnap& MakeStrip(Mode mode, float smoot = 1.0f,
                              Direction direction = Direction::Horizontal) {
        SnapStripSetup setup;
        setup.direction = direction;
        setup.elementSize = Vec2(160.0f);
        setup.transitionMode = mode;
        setup.smoot = smoot;
        // Each strip on a canvas above the ones before, so that it takes the pointer.
        SnapStripBuilder builder(engine::uitest::MakeCanvas("Canvas", ++strips).GetNode(), setup);
        for (int i = 0; i < kElements; ++i) builder.AddElement("Element " + std::to_string(i));
        ScrollRectSnap& snap = builder.Snap();
        // Cleared for the new strip, with the listener added before the first frame, so the list
        // begins with the jump to element 0.
        centred.clear();
        snap.OnCenterElement.Add([this](int index) { centred.push_back(index); });
        world.Step();  // the snap lists its elements and jumps to the first
        return snap;
    }
    // A drag from the centre by `distance` along `axis` (in moves of at most 50 units),
    // released with a last movement of `lastDelta` (included in the distance).
    void Drag(Vec2 axis, float distance, float lastDelta) {
        Press(kCentre);
        // The part before the final movement. For a distance of -120 with a last movement of -8 it
        // is -112, made in three moves of about 37 units, and the release adds the last 8. With a
        // last movement of 0 the pointer is released where it already was, which makes a slow
        // release.
        const float slow = distance - lastDelta;
        const int moves = 1 + static_cast<int>(std::abs(slow) / 50.0f);
        for (int i = 1; i <= moves; ++i) MoveTo(kCentre + axis * (slow * i / moves));
        // The pointer moves and lets go in the same frame, so this step is the movement the snap
        // sees last.
        engine::Input::SetPointer(false, kCentre + axis * distance);
        world.Step();
    }
    // How far the element's centre is from the viewport's along the strip's direction.
    static float OffCentre(const ScrollRectSnap& snap, int index) {
        const engine::Vec3 centre = snap.Items()[static_cast<size_t>(index)]->WorldCenter();
        // Later elements lie to the right or further down, and screen y grows upwards. Turning the
        // vertical sign round makes a positive result mean "still ahead" in both directions.
        return snap.direction == Direction::Horizontal ? centre.x - kCentre.x
                                                       : kCentre.y - centre.y;
    }

    std::vector<int> centred;
    int strips = 0;
};

TEST_F(ScrollRectSnapTest, AReleaseComesToRestOnTheChosenElement) {
    struct Case {
        const char* name;
        Mode mode;
        Direction direction;
        int startIndex;
        float distance;
        float lastDelta;
        int restsOn;
    };
    // With centres 200 apart, a slow drag of -80 leaves element 0 nearest, -120 makes it element
    // 1, and the tie at -100 goes to the later one. A throw of -60 would also stay at 0 by
    // distance alone, so the elements it skips come from its last movement. In one-step mode a
    // last movement of 12 counts as quick and moves one element whatever the distance, while 8
    // counts as slow and the nearest wins: from element 1, a drag of -120 ends nearest to 2.
    const Case cases[] = {
        {"slow drag short of halfway glides back", Mode::Free, Direction::Horizontal, 0, -80.0f,
         0.0f, 0},
        {"slow drag past halfway", Mode::Free, Direction::Horizontal, 0, -120.0f, 0.0f, 1},
        {"slow release at the midpoint takes the later", Mode::Free, Direction::Horizontal, 0,
         -100.0f, 0.0f, 1},
        {"a throw to the left skips ahead", Mode::Free, Direction::Horizontal, 0, -60.0f, -30.0f,
         2},
        {"a harder throw goes to the last", Mode::Free, Direction::Horizontal, 0, -60.0f, -60.0f,
         3},
        {"a throw to the right goes back", Mode::Free, Direction::Horizontal, 2, 30.0f, 20.0f, 1},
        {"one step: a quick move left is the next", Mode::OneStep, Direction::Horizontal, 1, -20.0f,
         -12.0f, 2},
        {"one step: a quick move right is the previous", Mode::OneStep, Direction::Horizontal, 1,
         20.0f, 12.0f, 0},
        {"one step: a slow release is the nearest", Mode::OneStep, Direction::Horizontal, 1,
         -120.0f, -8.0f, 2},
        {"one step: no next after the last", Mode::OneStep, Direction::Horizontal, 3, -20.0f,
         -12.0f, 3},
        {"downwards: a throw upwards skips ahead", Mode::Free, Direction::Vertical, 0, 60.0f, 30.0f,
         2},
        {"downwards, one step: a quick move up is the next", Mode::OneStep, Direction::Vertical, 1,
         20.0f, 12.0f, 2},
        {"downwards, one step: a quick move down is the previous", Mode::OneStep,
         Direction::Vertical, 1, -20.0f, -12.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRectSnap& snap = MakeStrip(c.mode, 1.0f, c.direction);
        // Jumps without a glide, so the drag starts from an element at rest in the centre.
        snap.CenterTo(c.startIndex, false);
        const Vec2 axis =
            c.direction == Direction::Horizontal ? Vec2(1.0f, 0.0f) : Vec2(0.0f, 1.0f);
        Drag(axis, c.distance, c.lastDelta);
        EXPECT_FALSE(snap.IsDragging());
        // The glide covers a share of the remaining way per frame and so only draws nearer to its
        // end. Two seconds are enough to bring it within the 0.01 checked below.
        world.Run(2.0);
        EXPECT_EQ(snap.CurrentElementIndex(), c.restsOn);
        EXPECT_NEAR(OffCentre(snap, c.restsOn), 0.0f, 0.01f);
    }
}

TEST_F(ScrollRectSnapTest, CentringClampsTheIndexAndAnnouncesOnlyNewElements) {
    ScrollRectSnap& snap = MakeStrip(Mode::Free);
    EXPECT_EQ(centred, std::vector<int>{0}) << "the start jumps to the first";
    // Seven is past the end and becomes 3, and the index changes at once, before the glide has
    // run. Asking for 3 again adds nothing to the list.
    snap.CenterTo(7);
    EXPECT_EQ(snap.CurrentElementIndex(), kElements - 1);
    snap.CenterTo(kElements - 1);
    snap.CenterTo(-1, false);
    EXPECT_EQ(snap.CurrentElementIndex(), 0);
    EXPECT_NEAR(OffCentre(snap, 0), 0.0f, 0.01f) << "without smoothing it jumps";
    // There is nothing before element 0, so this call neither moves the strip nor announces
    // anything.
    snap.Previous();
    EXPECT_EQ(centred, (std::vector<int>{0, kElements - 1, 0}));
}

TEST_F(ScrollRectSnapTest, AViewportWithItsPivotOffItsMiddleStillCentresTheElement) {
    ScrollRectSnap& snap = MakeStrip(Mode::Free);
    // With the pivot in a corner, centring must go by the middle of the viewport's rectangle. The
    // check compares the two world centres, because kCentre need no longer be the viewport's
    // middle.
    snap.Viewport()->SetPivot({0.0f, 0.0f});
    world.Step();
    snap.CenterTo(2, false);
    world.Step();
    EXPECT_NEAR(snap.Items()[2]->WorldCenter().x, snap.Viewport()->WorldCenter().x, 0.01f);
}

TEST_F(ScrollRectSnapTest, TheGlideCoversAShareOfTheRestEachFrameWhateverTheGameSpeed) {
    struct Case {
        float smoot;
        float share;
    };
    // The share is 1 / (6 * smoot): after one frame 166.7 of the 200 units are left at 1 and 183.3
    // at 2. A smoot of 0 must not lead to a division by zero and covers the whole way in a single
    // frame.
    for (const Case& c : {Case{1.0f, 1.0f / 6.0f}, Case{2.0f, 1.0f / 12.0f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.smoot);
        ScrollRectSnap& snap = MakeStrip(Mode::Free, c.smoot);
        // At triple game speed a glide that ran on scaled time would cover a larger share than
        // expected here.
        engine::Time::SetTimeScale(3.0f);
        snap.CenterTo(1);
        world.Step();
        EXPECT_NEAR(OffCentre(snap, 1), kStep * (1.0f - c.share), 0.01f);
        // The time scale is static, so it is put back before the next strip runs its first frame.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(ScrollRectSnapTest, TheScaleEffectShrinksElementsWithTheirDistance) {
    ScrollRectSnap& snap = MakeStrip(Mode::Free);
    snap.CenterTo(2);
    // Counting starts after the strip is built and the glide requested, so it covers only the
    // frames that move and scale the elements.
    engine::testing::AllocationCounter::Start();
    world.Run(0.5);
    EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0) << "gliding and scaling";
    snap.CenterTo(0, false);
    world.Step();
    // The scale drops by 0.2 for 200 units. At 600 units that would give 0.4, but it does not go
    // below 0.5.
    const float expected[kElements] = {1.0f, 0.8f, 0.6f, 0.5f};  // 0, 200, 400, 600 units away
    for (int i = 0; i < kElements; ++i)
        EXPECT_NEAR(snap.Items()[static_cast<size_t>(i)]->GetNode().LocalScale().x, expected[i],
                    1e-4f)
            << i;

    // Switching the effect off has to restore full size by itself, since no frame is stepped
    // before the check.
    snap.GetComponent<ScrollRectSnapScaleEffect>()->SetEnabled(false);
    for (const auto& item : snap.Items())
        EXPECT_EQ(item->GetNode().LocalScale(), engine::Vec3(1.0f));
}

}  // namespace
}  // namespace uikit
