/*
 * Opens a popup beside a target and checks where its body comes to stand, which arrow shows and
 * when a press closes it. The fixture builds a canvas with a target, a body and four arrows, and
 * the popup works through the UIPanel on its own object. Opening places the body at once; from the
 * next frame the popup is enabled and follows the target until the panel closes. Positions are
 * measured from the canvas centre, so the expected numbers follow from the sizes given below.
 */
#include "uikit/popup/UIPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "testkit/AllocationCounter.h"
#include "testkit/UiTestSupport.h"
#include "uikit/panel/UIPanel.h"

namespace uikit {
namespace {

using engine::RectNode;
using engine::Vec2;
using engine::uitest::ExpectVec2Near;
using engine::uitest::MakeCanvas;
using engine::uitest::MakeRect;

// The popup covers the 1080 x 1920 reference canvas (centre at screen (540, 960)); its body is
// 400 x 200, the arrows 40 x 20 (up and down) and 20 x 40 (sideways); the target is 100 x 100.
const Vec2 kScreenCentre{540.0f, 960.0f};
// The distance from the target's centre to the near edge of the body: half the target, 50, plus
// half the arrow's thickness, 10, makes 60.
constexpr float kHalfTargetAndArrow = (100.0f + 20.0f) * 0.5f;

class UIPopupTest : public engine::uitest::UiTest {
protected:
    UIPopupTest() {
        engine::Canvas& canvas = MakeCanvas();
        target = &MakeRect("Target", &canvas.GetNode());
        // Stretched over the whole canvas, the popup's root shares its centre, so the body's local
        // position can be compared directly with the target's anchored position.
        RectNode& root = MakeRect("Popup", &canvas.GetNode(),
                                  {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        body = &MakeRect("Body", &root.GetNode(), {.size = {400, 200}});
        RectNode& arrowsNode = MakeRect("Arrows", &body->GetNode(),
                                        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        RectNode& horizontal =
            MakeRect("Horizontal Area", &arrowsNode.GetNode(), {.size = {400, 20}});
        RectNode& vertical = MakeRect("Vertical Area", &arrowsNode.GetNode(), {.size = {20, 200}});
        for (const char* name : {"Arrow Top", "Arrow Bot"})
            MakeRect(name, &horizontal.GetNode(), {.size = {40, 20}});
        for (const char* name : {"Arrow Left", "Arrow Right"})
            MakeRect(name, &vertical.GetNode(), {.size = {20, 40}});
        root.Object().AddComponent<engine::CanvasGroup>();
        root.Object().AddComponent<UIPanel>();  // no clips: it shows and hides at once
        // Added last, once its body, arrows, canvas group and panel exist. The popup is not handed
        // any of them, so it has to find them in this hierarchy.
        popup = &root.Object().AddComponent<UIPopup>();
    }

    // The name is a path below "Arrows", such as "Vertical Area/Arrow Left". It must exist,
    // because the result is used without a check.
    const RectNode* Arrow(const std::string& name) const {
        return body->GetNode().Find("Arrows/" + name)->Object().GetComponent<RectNode>();
    }
    bool Shown(const std::string& name) const { return Arrow(name)->Object().ActiveSelf(); }
    Vec2 BodyPosition() const { return Vec2(body->GetNode().LocalPosition()); }

    UIPopup* popup = nullptr;
    RectNode* target = nullptr;
    RectNode* body = nullptr;
};

TEST_F(UIPopupTest, FlipsBelowATargetNearTheTopAndBackOnceThereIsRoom) {
    EXPECT_FALSE(popup->Enabled());
    // Above this target the body would reach 900 + 60 + 200 = 1160, past the canvas top at 960. It
    // goes below instead, with its pivot on its top edge at 840, and the arrow on that edge shows.
    target->SetAnchoredPosition({0, 900});
    popup->Open(target, UIPopupDirection::Top);
    ExpectVec2Near(BodyPosition(), {0, 900 - kHalfTargetAndArrow});
    ExpectVec2Near(body->Pivot(), {0.5f, 1.0f});
    EXPECT_TRUE(Shown("Horizontal Area/Arrow Top"));
    EXPECT_FALSE(Shown("Horizontal Area/Arrow Bot"));
    EXPECT_FALSE(Shown("Vertical Area/Arrow Left"));
    world.Step();
    EXPECT_TRUE(popup->Enabled());  // on from the start of the panel's opening

    // Now the body would end at 60 + 200 = 260, so the direction asked for in Open applies again:
    // a flip does not overwrite it.
    target->SetAnchoredPosition({0, 0});
    world.Step();
    ExpectVec2Near(BodyPosition(), {0, kHalfTargetAndArrow});
    ExpectVec2Near(body->Pivot(), {0.5f, 0.0f});
    EXPECT_TRUE(Shown("Horizontal Area/Arrow Bot"));
    EXPECT_FALSE(Shown("Horizontal Area/Arrow Top"));
}

TEST_F(UIPopupTest, KeepsTheBodyInsideAndStopsTheArrowAtTheEndOfItsArea) {
    // Centred on the target, the body would stick out on the left, so it stops at -340. The target
    // is then 190 to the left of the body's centre, but the arrow can go only (400 - 40) / 2 = 180
    // before it reaches the end of its area.
    target->SetAnchoredPosition({-530, 0});
    popup->Open(target, UIPopupDirection::Top);
    world.Step(2);  // the arrow settles on the frame after the body's jump
    ExpectVec2Near(BodyPosition(), {-540 + 200, kHalfTargetAndArrow});
    EXPECT_NEAR(Arrow("Horizontal Area/Arrow Bot")->GetNode().LocalPosition().x, -(400 - 40) * 0.5f,
                1e-3f);

    // Sideways: on the right of the target, the arrow on the body's left edge.
    popup->Open(UIPopupDirection::Right);
    world.Step();
    ExpectVec2Near(body->Pivot(), {0.0f, 0.5f});
    EXPECT_TRUE(Shown("Vertical Area/Arrow Left"));
    EXPECT_NEAR(BodyPosition().x, -530 + (100 + 20) * 0.5f, 1e-3f);
}

struct PressCase {
    const char* name;
    bool autoClose;
    bool press;
    Vec2 at;  // screen position of the press
    bool openAfter;
};

TEST_F(UIPopupTest, APressOutsideTheBodyClosesItWhenAutoCloseIsSet) {
    // The body stands above the target at the canvas centre: screen y 1020 to 1220.
    const PressCase cases[] = {
        {"no press", true, false, {}, true},
        {"press on the body", true, true, kScreenCentre + Vec2(150, 150), true},
        {"press elsewhere", true, true, kScreenCentre + Vec2(0, -400), false},
        {"press elsewhere without auto close", false, true, kScreenCentre + Vec2(0, -400), true},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        popup->SetAutoClose(c.autoClose);
        popup->Open(target, UIPopupDirection::Top);
        world.Step();
        if (c.press)
            Press(c.at);
        else
            world.Step();
        EXPECT_EQ(popup->Panel()->IsOpen(), c.openAfter);
        // The pointer is let go and the popup closed whatever the row did, because the next row
        // uses the same popup and must not start with a press held.
        Release();
        popup->Close(0.0f);
        world.Step(2);
        EXPECT_FALSE(popup->Enabled());  // off from the start of the panel's closing
    }
}

TEST_F(UIPopupTest, AnOpenPopupFollowsItsTargetWithoutAllocating) {
    popup->Open(target, UIPopupDirection::Top);
    // These frames finish the opening before counting starts, so only the following is measured.
    world.Step(2);
    engine::testing::AllocationCounter::Start();
    // The target comes down from 800 to 220. The body fits above it once y + 260 is no more than
    // 960, that is from about 700 down, so the flip happens within the counted frames.
    for (int frame = 0; frame < 30; ++frame) {
        target->SetAnchoredPosition({frame * 10.0f, 800.0f - frame * 20.0f});  // flips on the way
        world.Step();
    }
    EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0);
    EXPECT_TRUE(popup->Panel()->IsOpen());
}

// A null target is allowed: the panel opens as usual, and the body keeps the position set
// beforehand.
TEST_F(UIPopupTest, WithoutATargetTheBodyStaysWhereItIs) {
    body->SetAnchoredPosition({70, -80});
    popup->Open(nullptr, UIPopupDirection::Bot);
    world.Step(2);
    ExpectVec2Near(BodyPosition(), {70, -80});
    EXPECT_TRUE(popup->Panel()->IsOpen());
}

}  // namespace
}  // namespace uikit
