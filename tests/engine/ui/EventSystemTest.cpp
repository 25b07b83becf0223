/*
 * Drives pointer gestures through the event system and checks which objects are hit, which
 * handlers run and in what order. Images are laid out on a canvas, probes on them record the
 * callbacks, and the tests compare the record with the expected sequence after the release. Press
 * and click events may go to one object and drag events to its ancestor, so many cases turn on how
 * the two interleave. The last test repeats whole gestures and expects no allocation once buffers
 * are warm.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/InitializePotentialDragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectMask.h"
#include "testkit/AllocationCounter.h"
#include "testkit/UiTestSupport.h"

namespace engine {
namespace {

using uitest::MakeCanvas;
using uitest::MakeImage;
using uitest::RectSetup;

// Shared by all probes, so that events on different objects end up in one sequence. It outlives a
// test and has to be cleared before each gesture that is compared.
std::vector<std::string> journal;

// Takes presses and clicks and writes them to the journal as "<object>.<event>".
class PressProbe : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }

protected:
    void Log(const char* event) { journal.push_back(Name() + "." + event); }
};

// Takes presses, clicks and drags.
class DragProbe : public PressProbe,
                  public InitializePotentialDragHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
public:
    explicit DragProbe(bool useThreshold = true) : useThreshold_(useThreshold) {}
    // Comes after the press and before any drag, so the choice made here holds for the gesture
    // that is starting.
    void OnInitializePotentialDrag(PointerEventData& data) override {
        data.useDragThreshold = useThreshold_;
        Log("init");
    }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("end"); }

private:
    bool useThreshold_;
};

// Counts events without allocating.
class CountingProbe : public Component,
                      public PointerClickHandler,
                      public DragHandler,
                      public EndDragHandler {
public:
    // Plain counters stand in for the journal, whose strings and growing vector would allocate and
    // spoil the count.
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int clicks = 0;
    int drags = 0;
    int ends = 0;
};

// The middle of the 1080 x 1920 screen. The canvas scale is 1 there, so offsets from it in pixels
// equal canvas units.
const Vec2 kCentre{540.0f, 960.0f};

class EventSystemTest : public uitest::UiTest {
protected:
    void SetUp() override { journal.clear(); }

    // Gives the names of the hit graphics in the order RaycastAll reports them, frontmost first.
    static std::vector<std::string> Hits(Vec2 at) {
        std::vector<Graphic*> hits;
        EventSystem::RaycastAll(at, hits);
        std::vector<std::string> names;
        for (Graphic* hit : hits) names.push_back(hit->Name());
        return names;
    }
};

TEST_F(EventSystemTest, HitOrderFollowsDrawOrderAndBlockingFlags) {
    Canvas& front = MakeCanvas("Front", 5);
    Image& cover =
        MakeImage("Cover", &front.GetNode(), {.position = {0, 300}, .size = {1080, 200}});
    // Made after the front canvas but with a lower sort order, so the order of the hits must come
    // from sorting and not from creation.
    Canvas& back = MakeCanvas("Back", 0);
    Image& panel = MakeImage("Panel", &back.GetNode(), {.size = {600, 800}});
    Image& a = MakeImage("A", &panel.GetNode(), {.size = {200, 200}});
    // Spans y -50 to 150 around the centre and A spans -100 to 100, so both contain it; the later
    // sibling is drawn on top and is hit first.
    Image& b = MakeImage("B", &panel.GetNode(), {.position = {0, 50}, .size = {200, 200}});
    MakeImage("Outside", &panel.GetNode(), {.position = {400, 0}, .size = {100, 100}});

    EXPECT_EQ(Hits(kCentre), (std::vector<std::string>{"B", "A", "Panel"}));
    EXPECT_EQ(Hits(kCentre + Vec2(0, 300)), (std::vector<std::string>{"Cover", "Panel"}));
    // This child spans x 350 to 450 while the panel ends at 300: without a mask, a child can be
    // hit outside its parent.
    EXPECT_EQ(Hits(kCentre + Vec2(400, 0)), (std::vector<std::string>{"Outside"}));

    // Two ways to let the pointer through: a group that does not block, and a graphic that is no
    // raycast target. Both images stay visible to the layout, yet the panel behind is now the
    // first hit.
    b.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    a.SetRaycastTarget(false);
    EXPECT_EQ(Hits(kCentre), (std::vector<std::string>{"Panel"}));

    panel.Object().AddComponent<RectMask>();  // clips the child that sticks out
    EXPECT_EQ(Hits(kCentre + Vec2(400, 0)), (std::vector<std::string>{}));

    panel.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    cover.Object().SetActive(false);
    EXPECT_EQ(Hits(kCentre + Vec2(0, 300)), (std::vector<std::string>{}));
    EXPECT_FALSE(EventSystem::Instance().IsPointerOverUI(kCentre));
}

struct GestureCase {
    std::string name;
    std::vector<Vec2> moves;  // pointer positions after the press, one a frame, then release
    // The entries expected from the whole gesture; inside the test, the plain name journal still
    // means the global one.
    std::vector<std::string> journal;
};

TEST_F(EventSystemTest, ClickOrDragDependsOnThresholdAndReleasePlace) {
    // The press goes to the button, but the button takes no drags, so the list above it gets init
    // and the drag events. When the drag begins the button gets its up early and loses the click.
    // The frame that begins a drag also sends the first drag: moves to 4, 30 and 60 give one begin
    // and two drags.
    const std::vector<GestureCase> cases = {
        {"tap", {}, {"Button.down", "List.init", "Button.up", "Button.click"}},
        {"wobble under the threshold",
         {{5, 0}, {9, 0}, {0, 0}},
         {"Button.down", "List.init", "Button.up", "Button.click"}},
        {"drag past the threshold",
         {{4, 0}, {30, 0}, {60, 0}},
         {"Button.down", "List.init", "List.begin", "Button.up", "List.drag", "List.drag",
          "List.end"}},
        {"drag back to the start is still no click",
         {{0, 40}, {0, 0}},
         {"Button.down", "List.init", "List.begin", "Button.up", "List.drag", "List.drag",
          "List.end"}},
        {"released off the button", {{0, 8}}, {"Button.down", "List.init", "Button.up"}},
    };
    Canvas& canvas = MakeCanvas();
    Image& list = MakeImage("List", &canvas.GetNode(), {.size = {800, 800}});
    list.Object().AddComponent<DragProbe>();
    // Only 10 units high, so a move of 8 up leaves the button while still too short to start a
    // drag; a move of 9 sideways stays on it.
    Image& button = MakeImage("Button", &list.GetNode(), {.size = {300, 10}});
    button.Object().AddComponent<PressProbe>();
    MakeImage("Label", &button.GetNode(), {.size = {300, 10}});  // hits bubble up to the button

    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Press(kCentre);
        for (Vec2 move : c.moves) MoveTo(kCentre + move);
        Release();
        EXPECT_EQ(journal, c.journal);
        // The event system is reused by the next case, so a press left open here would distort it.
        EXPECT_FALSE(EventSystem::Instance().IsPressed());
    }
}

TEST_F(EventSystemTest, DragWithoutThresholdBeginsOnFirstMove) {
    Canvas& canvas = MakeCanvas();
    Image& stick = MakeImage("Stick", &canvas.GetNode(), {.size = {400, 400}});
    stick.Object().AddComponent<DragProbe>(false);

    Press(kCentre);
    // Shorter than the 9 pixel wobble that starts no drag above, so only the switched-off
    // threshold lets it begin.
    MoveTo(kCentre + Vec2(2, 1));
    EXPECT_TRUE(EventSystem::Instance().Pointer().dragging);
    const Vec2 delta = EventSystem::Instance().Pointer().delta;
    EXPECT_EQ(delta, Vec2(2, 1));
    Release();
    // The stick takes both the press and the drag, so its up is not sent early: it waits for the
    // release, just before end. No click follows a drag.
    EXPECT_EQ(journal, (std::vector<std::string>{"Stick.down", "Stick.init", "Stick.begin",
                                                 "Stick.drag", "Stick.up", "Stick.end"}));
}

TEST_F(EventSystemTest, PointerOverUiAndDestroyedTargets) {
    Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage("Panel", &canvas.GetNode(), {.size = {400, 400}});
    panel.Object().AddComponent<DragProbe>();

    // Moves the pointer without a press; the step is what lets the event system see the new
    // position.
    Input::SetPointerPosition(kCentre);
    world.Step();
    EXPECT_TRUE(EventSystem::Instance().IsPointerOverUI());
    MoveTo({10, 10});
    EXPECT_FALSE(EventSystem::Instance().IsPointerOverUI());

    // The dragged object goes away mid-drag: the rest of the gesture finds no one and is quiet.
    Press(kCentre);
    MoveTo(kCentre + Vec2(50, 0));
    SceneObject::Destroy(&panel.Object());
    MoveTo(kCentre + Vec2(80, 0));
    Release();
    // Destroy does not take the object away at once: the next move still delivers a second drag.
    // By the release it is gone, so neither up nor end is recorded.
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel.down", "Panel.init", "Panel.begin",
                                                 "Panel.drag", "Panel.drag"}));
}

TEST_F(EventSystemTest, SteadyStateGesturesAllocateNothing) {
    Canvas& canvas = MakeCanvas();
    Image& list = MakeImage("List", &canvas.GetNode(), {.size = {800, 800}});
    CountingProbe& probe = list.Object().AddComponent<CountingProbe>();
    // The entries have no handlers of their own, so events that land on one pass up to the list's
    // probe.
    for (int i = 0; i < 5; ++i) MakeImage("Entry", &list.GetNode(), {.position = {0, 100.0f * i}});
    auto gestures = [&] {
        Tap(kCentre);
        Press(kCentre);
        for (int step = 1; step <= 5; ++step) MoveTo(kCentre + Vec2(0, 20.0f * step));
        Release();
    };
    gestures();  // warm up: lazily sized buffers
    testing::AllocationCounter::Start();
    gestures();
    gestures();
    EXPECT_EQ(testing::AllocationCounter::Stop(), 0);
    // The warm-up counts too: three rounds, each with one tap that clicks and one drag that ends
    // without a click.
    EXPECT_EQ(probe.clicks, 3);
    EXPECT_EQ(probe.ends, 3);
}

}  // namespace
}  // namespace engine
