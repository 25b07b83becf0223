// A paged menu, a list inside a snapping strip and focus scrolling, driven by the pointer.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "testkit/TriggerController.h"
#include "testkit/UiTestSupport.h"
#include "uikit/scroll/ScrollRectExtentions.h"
#include "uikit/scroll/ScrollRectSnap.h"
#include "uikit/scroll/ScrollableMenu.h"
#include "uikit/scroll/ScrollableMenuButton.h"
#include "uikit/scroll/ScrollableMenuPage.h"
#include "uikit/scroll/SnapStripBuilder.h"
#include "uikit/scroll/SubScrollRect.h"

namespace uikit {
namespace {

using engine::RectNode;
using engine::Vec2;
using engine::uitest::MakeImage;
using engine::uitest::MakeRect;
using engine::uitest::RectSetup;

// Half of the 1080 by 1920 layout that MakeMenu builds, so pointer positions below can be written
// as offsets from the middle of the screen.
const Vec2 kCentre{540.0f, 960.0f};
constexpr int kPages = 4;
constexpr float kPageWidth = 1080.0f;
// The tabs' row, near the bottom of the screen.
constexpr float kTabsY = -800.0f;
// Four tabs of 270 fill the 1080 wide row exactly; a change to kPages needs a matching change
// here.
constexpr float kTabWidth = 270.0f;

class ScrollableMenuTest : public engine::uitest::UiTest {
protected:
    // Four pages side by side, each as wide as the screen, with a tab each under them; the
    // menu is made last, with its fields set, as a scene build does.
    void MakeMenu() {
        engine::Canvas& canvas = engine::uitest::MakeCanvas();
        engine::SceneObject& menuObject = engine::SceneObject::Create("Menu", &canvas.GetNode());
        // The root stays inactive while its parts are added and wired, so the menu comes to life
        // only at SetActive(true) below, when its references are set.
        menuObject.SetActive(false);
        menuObject.AddComponent<RectNode>().SetSizeDelta(Vec2(1080.0f, 1920.0f));

        RectNode& viewport =
            *MakeImage("Pages", &menuObject.GetNode(), {.size = {1080.0f, 1200.0f}})
                 .GetComponent<RectNode>();
        // The pivot lies in the middle of the first page: 0.5 / 4 of 4320 is 540, half a page.
        // With the pivot at the middle of the viewport, page 0 is therefore centred.
        RectNode& content =
            MakeRect("Content", &viewport.GetNode(),
                     {.pivot = {0.5f / kPages, 0.5f}, .size = {kPageWidth * kPages, 1200.0f}});
        RectNode& tabs = MakeRect("Tabs", &menuObject.GetNode(),
                                  {.position = {0.0f, kTabsY}, .size = {1080.0f, 200.0f}});
        for (int i = 0; i < kPages; ++i) {
            const std::string number = std::to_string(i);
            // Pages hang from the content's left edge, with centres at 540, 1620, 2700 and 3780.
            // Creation order is child order, which the test uses to find a page by index.
            RectNode& page = MakeRect("Page " + number, &content.GetNode(),
                                      {.anchorMin = {0.0f, 0.5f},
                                       .anchorMax = {0.0f, 0.5f},
                                       .position = {kPageWidth * (i + 0.5f), 0.0f},
                                       .size = {kPageWidth, 1200.0f}});
            ScrollableMenuPage& pageEvents = page.Object().AddComponent<ScrollableMenuPage>();
            // The handlers outlive this loop pass, so they copy `number` and reach the log through
            // `this`.
            pageEvents.OnOpen().Add([this, number] { log.push_back("open " + number); });
            pageEvents.OnClose().Add([this, number] { log.push_back("close " + number); });

            // Offsets from the row's middle are -405, -135, 135 and 405, which puts tab i under
            // the same index as page i.
            engine::Image& tab = MakeImage(
                "Tab " + number, &tabs.GetNode(),
                {.position = {kTabWidth * (i - 1.5f), 0.0f}, .size = {kTabWidth, 200.0f}});
            tab.Object().AddComponent<engine::CanvasGroup>();
            tab.Object().AddComponent<engine::Animator>(engine::testing::TriggerController(
                {{"Selected", "Selected Clip"}, {"Deselected", "Deselected Clip"}}));
            ScrollableMenuButton& button = tab.Object().AddComponent<ScrollableMenuButton>();
            engine::SceneObject& title = engine::SceneObject::Create("Title", &tab.GetNode());
            title.AddComponent<RectNode>();
            button.TitleText = &title.AddComponent<engine::Text>();
            // Titles start hidden, so a visible one proves that the menu has selected its tab.
            title.SetActive(false);
        }

        engine::ScrollRect& scroll = menuObject.AddComponent<engine::ScrollRect>();
        scroll.SetViewport(&viewport);
        scroll.SetContent(&content);
        scroll.SetVertical(false);
        scroll.SetMovementType(engine::ScrollMovement::Unrestricted);
        ScrollRectSnap& snap = viewport.Object().AddComponent<ScrollRectSnap>();
        snap.SetViewport(&viewport);
        snap.SetContent(&content);
        // The swipes in SwipeLeft are far shorter than half a page, so the tests count on this
        // mode to turn the page.
        snap.transitionMode = ScrollRectSnap::TransitionMode::OneStep;
        engine::SceneObject& barObject = engine::SceneObject::Create("Bar", &menuObject.GetNode());
        barObject.AddComponent<RectNode>();
        bar = &barObject.AddComponent<engine::Scrollbar>();

        menu = &menuObject.AddComponent<ScrollableMenu>();
        menu->ScrollRect = &scroll;
        menu->ScrollRectSnap = &snap;
        menu->ButtonsScrollBar = bar;
        menu->ButtonsLayoutGroup = &tabs;
        menuObject.SetActive(true);
        // One step lets the activated components start, so that callers find the first page
        // already open.
        world.Step();
    }
    ScrollableMenuButton& Tab(int index) const {
        // The index is the child order under the tabs' row, the same as creation order in
        // MakeMenu. It must lie from 0 to 3, because the result is dereferenced unchecked.
        return *menu->ButtonsLayoutGroup->GetNode()
                    .Child(index)
                    ->Object()
                    .GetComponent<ScrollableMenuButton>();
    }
    bool TitleShown(int index) const { return Tab(index).TitleText->Object().ActiveSelf(); }
    std::string TabState(int index) const {
        return std::string(
            Tab(index).GetComponent<engine::Animator>()->GetCurrentStateInfo(0).name);
    }
    // A quick swipe to the left: one page on.
    void SwipeLeft() {
        Press(kCentre);
        MoveTo(kCentre + Vec2(-40.0f, 0.0f));
        // The pointer lifts in the same step in which it moves the last 40 units. The whole swipe
        // covers 80 of 1080, about 7 percent of a page.
        engine::Input::SetPointer(false, kCentre + Vec2(-80.0f, 0.0f));
        world.Step();
        // Two seconds leave the strip time to settle, so the next swipe starts from a resting
        // page.
        world.Run(2.0);
    }

    ScrollableMenu* menu = nullptr;
    engine::Scrollbar* bar = nullptr;
    // Page events in the order they fire, which lets a test check that the old page closes before
    // the new one opens.
    std::vector<std::string> log;
};

TEST_F(ScrollableMenuTest, TurningToAPageSelectsItsTabAndOpensIt) {
    MakeMenu();
    EXPECT_EQ(engine::Time::TargetFrameRate(), ScrollableMenu::kFrameRate);
    EXPECT_NEAR(bar->Size(), 0.4f, 1e-6f) << "2 / (2 + 4 - 1)";
    EXPECT_EQ(menu->CurrentButton(), &Tab(0));
    EXPECT_TRUE(TitleShown(0));
    // The first page opens with no close before it, since no page was open.
    EXPECT_EQ(log, std::vector<std::string>{"open 0"});

    SwipeLeft();
    SwipeLeft();
    EXPECT_EQ(menu->CurrentButton(), &Tab(2));
    EXPECT_EQ((std::vector<bool>{TitleShown(0), TitleShown(1), TitleShown(2), TitleShown(3)}),
              (std::vector<bool>{false, false, true, false}));
    // Tab 1 was selected by the first swipe and left by the second, so it must have played its way
    // back.
    EXPECT_EQ(TabState(1), "Deselected Clip");
    EXPECT_EQ(TabState(2), "Selected Clip");
    EXPECT_EQ(log, (std::vector<std::string>{"open 0", "close 0", "open 1", "close 1", "open 2"}));
    // Page 2 of indices 0 to 3 stands at 2 / (4 - 1) of the way.
    EXPECT_NEAR(bar->Value(), 2.0f / 3.0f, 1e-3f) << "the bar follows the pages' position";

    log.clear();
    // The middle of tab 0: 540 - 405 = 135 across and 960 - 800 = 160 up.
    Tap(kCentre + Vec2(kTabWidth * -1.5f, kTabsY));
    world.Run(2.0);
    EXPECT_EQ(menu->CurrentPage(), menu->ScrollRect->Content()
                                       ->GetNode()
                                       .Child(0)
                                       ->Object()
                                       .GetComponent<ScrollableMenuPage>());
    // The jump from page 2 to page 0 passes page 1, which must get neither an open nor a close
    // event.
    EXPECT_EQ(log, (std::vector<std::string>{"close 2", "open 0"}));
    EXPECT_NEAR(bar->Value(), 0.0f, 1e-3f);
}

// A vertical list on the first element of a horizontal strip.
class SubScrollRectTest : public engine::uitest::UiTest {
protected:
    SubScrollRectTest() {
        SnapStripSetup setup;
        setup.elementSize = Vec2(600.0f);
        setup.minScale = 1.0f;
        SnapStripBuilder builder(engine::uitest::MakeCanvas().GetNode(), setup);
        RectNode& first = builder.AddElement("First");
        builder.AddElement("Second");
        snap = &builder.Snap();
        RectNode& view =
            *MakeImage("List", &first.GetNode(), {.size = Vec2(600.0f)}).GetComponent<RectNode>();
        // The pivot is on the top edge and sits 300 above the middle of the 600 high view, so the
        // list starts at its top with 1400 of its 2000 hidden below.
        list = &MakeRect(
            "Rows", &view.GetNode(),
            {.pivot = {0.5f, 1.0f}, .position = {0.0f, 300.0f}, .size = {600.0f, 2000.0f}});
        SubScrollRect& scroll = view.Object().AddComponent<SubScrollRect>();
        scroll.SetContent(list);
        scroll.SetHorizontal(false);
        // Without inertia the list stops with the pointer, so its position can be compared with
        // exact numbers.
        scroll.SetInertia(false);
        world.Step();
    }
    // The drag begins with the first move, just past the drag threshold.
    static constexpr float kFirstMove = 20.0f;
    // Leaves the pointer down, so the caller can look at the drag before calling Release.
    // `distance` must not be zero, as its length is a divisor. For (-200, 0) the first move is 20
    // / 200 of it, (-20, 0), and the second goes to the full distance.
    void DragBy(Vec2 distance) {
        Press(kCentre);
        MoveTo(kCentre + distance * (kFirstMove / glm::length(distance)));
        MoveTo(kCentre + distance);
    }

    ScrollRectSnap* snap = nullptr;
    RectNode* list = nullptr;
};

TEST_F(SubScrollRectTest, ADragAcrossTheListMovesTheStripAndOneAlongItScrollsTheList) {
    const Vec2 listStart = list->AnchoredPosition();
    const float stripStart = snap->Content()->AnchoredPosition().x;
    DragBy(Vec2(-200.0f, 0.0f));
    EXPECT_TRUE(snap->IsDragging());
    // The strip makes up the full 200 from the press, unlike the list below, which loses the first
    // 20.
    EXPECT_NEAR(snap->Content()->AnchoredPosition().x, stripStart - 200.0f, 0.01f);
    EXPECT_EQ(list->AnchoredPosition(), listStart);
    Release();
    EXPECT_FALSE(snap->IsDragging());
    // The strip must be back at its start before the second drag, because its position is compared
    // with stripStart again.
    world.Run(2.0);
    EXPECT_EQ(snap->CurrentElementIndex(), 0) << "a third of the way: back to the list";

    DragBy(Vec2(0.0f, 300.0f));
    EXPECT_FALSE(snap->IsDragging());
    // 300 - 20 = 280: the move that starts the drag does not scroll the list.
    EXPECT_NEAR(list->AnchoredPosition().y, listStart.y + 300.0f - kFirstMove, 0.01f)
        << "the list follows the pointer from where the drag began";
    EXPECT_NEAR(snap->Content()->AnchoredPosition().x, stripStart, 0.01f);
    Release();
}

TEST_F(SubScrollRectTest, FocusScrollsCentreAPointAsFarAsTheContentAllows) {
    engine::ScrollRect& scroll = *list->ParentRect()->GetComponent<SubScrollRect>();
    struct Case {
        float y;
        float normalized;
    };
    // 2000 high in a 600 high view: a point y from the bottom is centred at (y - 300) / 1400.
    for (const Case& c :
         {Case{1000.0f, 0.5f}, Case{1700.0f, 1.0f}, Case{100.0f, 0.0f}, Case{2000.0f, 1.0f}}) {
        SCOPED_TRACE(c.y);
        ScrollRectExtentions::FocusAtPoint(scroll, Vec2(300.0f, c.y));
        EXPECT_NEAR(scroll.VerticalNormalizedPosition(), c.normalized, 1e-4f);
    }
    // Back to the bottom, so the animated scroll further down starts from 0.
    ScrollRectExtentions::FocusAtPoint(scroll, Vec2(300.0f, 0.0f));
    // Anchored to the list's top edge and 600 below it, so its centre is 2000 - 600 = 1400 from
    // the bottom. The focused position is (1400 - 300) / 1400, about 0.786.
    RectNode& row = MakeRect(
        "Row", &list->GetNode(),
        {.anchorMin = {0.5f, 1.0f}, .anchorMax = {0.5f, 1.0f}, .position = {0.0f, -600.0f}});
    EXPECT_NEAR(ScrollRectExtentions::CalculateFocusedScrollPosition(scroll, row).y,
                1.0f - 300.0f / 1400.0f, 1e-4f)
        << "the row's centre is 1400 above the bottom";

    scroll.StartRoutine(ScrollRectExtentions::FocusOnItemCoroutine(scroll, row, 2.0f));
    // Ten steps must land strictly between start and target, which rules out a jump; half a second
    // more must reach the target.
    world.Step(10);
    const float halfway = scroll.VerticalNormalizedPosition();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f - 300.0f / 1400.0f);
    world.Run(0.5);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 300.0f / 1400.0f, 1e-4f);
}

}  // namespace
}  // namespace uikit
