/*
 * Takes UIPanel through its closed, opening, opened and closing states and checks the effects on
 * its animator, its canvas group and the manager's list of active panels. The fixture builds
 * panels on a controller with one clip per trigger and advances a test world by frames or seconds,
 * so the checks depend on clip length, speed and delay. A call with no delay changes the state at
 * once, while the clip and the list follow on a later frame, which is why many checks come in
 * pairs around a step. The manager ties panels together: it holds the open ones in order and hands
 * the back key to one of them.
 */
#include "uikit/panel/UIPanel.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/DesktopWindow.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "testkit/TestWorld.h"
#include "testkit/TriggerController.h"
#include "uikit/panel/UIManager.h"

namespace uikit {
namespace {

using engine::Animator;
using engine::CanvasGroup;
using engine::SceneObject;

constexpr float kClipSeconds = 0.5f;

// The defaults name the two triggers that MakePanel's controller knows, so a test overrides only
// the field it is about.
struct PanelSetup {
    std::string openTrigger = "Open";
    std::string closeTrigger = "Close";
    bool enableEscapeClose = false;
};

class UIPanelTest : public ::testing::Test {
protected:
    // A panel whose object shows it fully (alpha 1, taking taps) until the panel is created.
    UIPanel& MakePanel(const std::string& name, const PanelSetup& setup = {}) {
        SceneObject& object = SceneObject::Create(name);
        // The animator and the canvas group are added before the panel, which hides its object
        // through them as soon as it is created. The "Open" trigger plays "Show" with alpha going
        // from 0 to 1, and "Close" plays "Hide" with alpha going from 1 to 0, both 0.5 s long at
        // speed 1.
        object.AddComponent<Animator>(
            engine::testing::TriggerController({{"Open", "Show", kClipSeconds, 0.0f, 1.0f},
                                                {"Close", "Hide", kClipSeconds, 1.0f, 0.0f}}));
        object.AddComponent<CanvasGroup>();
        UIPanel& panel = object.AddComponent<UIPanel>();
        panel.openTrigger = setup.openTrigger;
        panel.closeTrigger = setup.closeTrigger;
        panel.enableEscapeClose = setup.enableEscapeClose;
        // At speed 2 the 0.5 s opening clip takes 0.25 s, and the run times in the tests are
        // worked out from that.
        panel.openSpeed = 2.0f;
        return panel;
    }

    // Opens fully: the delay frame, the clip at openSpeed 2, and a frame of margin.
    void OpenFully(UIPanel& panel) {
        panel.Open(0.0f);
        world.Run(kClipSeconds);
        // A failed ASSERT returns from this helper only, and the calling test goes on with a panel
        // that is not open.
        ASSERT_EQ(panel.State(), UIPanelState::Opened);
    }

    // Escape as the desktop window delivers it: the back key, which never ends the game.
    void PressBack() {
        const engine::Key back = engine::DesktopWindow::MapKey(GLFW_KEY_ESCAPE).value();
        // The key is held for one frame and up for the next, so a following call counts as a new
        // press. One press therefore takes two frames.
        engine::Input::SetKeyState(back, true);
        world.Step();
        engine::Input::SetKeyState(back, false);
        world.Step();
        EXPECT_FALSE(engine::Application::QuitRequested());
    }

    // Usable only while the manager lives, because Instance() gives null once the manager has been
    // destroyed.
    static std::vector<UIPanel*>& Active() { return UIManager::Instance()->ActivePanels; }
    static const Animator& AnimatorOf(UIPanel& panel) { return *panel.GetComponent<Animator>(); }
    static const CanvasGroup& GroupOf(UIPanel& panel) { return *panel.GetComponent<CanvasGroup>(); }

    engine::testing::TestWorld world;
};

TEST_F(UIPanelTest, StartsHiddenAndRunsTheFourStateCycle) {
    UIPanel& panel = MakePanel("Level Up");
    EXPECT_EQ(panel.State(), UIPanelState::Closed);
    EXPECT_FALSE(AnimatorOf(panel).Enabled());
    EXPECT_EQ(GroupOf(panel).Alpha(), 0.0f);
    EXPECT_FALSE(GroupOf(panel).BlocksRaycasts());

    std::vector<std::string> log;
    panel.OnOpening().Add([&] { log.push_back("opening"); });
    panel.OnOpened().Add([&] { log.push_back("opened"); });
    panel.OnClosing().Add([&] { log.push_back("closing"); });
    panel.OnClosed().Add([&] { log.push_back("closed"); });

    panel.Open(0.0f, [&] { log.push_back("open callback"); });
    EXPECT_EQ(panel.State(), UIPanelState::Opening);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(Active().empty());  // it joins when its clip starts, on a later frame

    world.Step();
    EXPECT_EQ(Active(), std::vector<UIPanel*>{&panel});
    EXPECT_TRUE(GroupOf(panel).BlocksRaycasts());
    EXPECT_TRUE(AnimatorOf(panel).Enabled());
    EXPECT_EQ(AnimatorOf(panel).Speed(), 2.0f);
    world.Run(kClipSeconds / 4);  // half of the clip at speed 2
    EXPECT_EQ(panel.State(), UIPanelState::Opening);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_GT(GroupOf(panel).Alpha(), 0.0f);  // the clip drives the alpha meanwhile
    EXPECT_LT(GroupOf(panel).Alpha(), 1.0f);

    // Another 0.25 s is 0.5 s of clip at speed 2, more than the half that was left. The animator
    // is then off, and the alpha has to stay at the clip's end value without it.
    world.Run(kClipSeconds / 2);
    EXPECT_EQ(panel.State(), UIPanelState::Opened);
    EXPECT_FALSE(AnimatorOf(panel).Enabled());
    EXPECT_EQ(GroupOf(panel).Alpha(), 1.0f);

    panel.Close(0.0f, [&] { log.push_back("close callback"); });
    EXPECT_EQ(panel.State(), UIPanelState::Closing);
    EXPECT_FALSE(panel.IsOpen());
    world.Step();
    EXPECT_TRUE(Active().empty());
    EXPECT_FALSE(GroupOf(panel).BlocksRaycasts());  // taps pass as soon as the clip starts
    EXPECT_EQ(AnimatorOf(panel).GetCurrentStateInfo(0).name, "Hide");
    world.Run(kClipSeconds * 1.5f);
    EXPECT_EQ(panel.State(), UIPanelState::Closed);
    EXPECT_FALSE(AnimatorOf(panel).Enabled());
    EXPECT_EQ(GroupOf(panel).Alpha(), 0.0f);

    // The panel's own event comes before the callback passed to the call, both on opening and on
    // closing.
    EXPECT_EQ(log, (std::vector<std::string>{"opening", "opened", "open callback", "closing",
                                             "closed", "close callback"}));
}

TEST_F(UIPanelTest, RepeatedOpensStartOneSequenceAndADelayedOneWaitsAnew) {
    UIPanel& panel = MakePanel("Type Select");
    int openings = 0;
    panel.OnOpening().Add([&] { ++openings; });
    panel.Open(0.0f);
    // The second call finds the panel already opening and must not start a second routine, which
    // would raise the event again and list the panel twice.
    panel.Open(0.0f);
    EXPECT_EQ(panel.RoutineCount(), 1);
    world.Run(kClipSeconds);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(Active().size(), 1u);

    UIPanel& delayed = MakePanel("Delayed");
    delayed.Open(0.5f);
    // The second call, at 0.3 s, replaces the first wait, so opening is due at 0.8 s instead of
    // 0.5 s. At 0.6 s the panel is still closed, and at 0.85 s it is opening, with its 0.25 s clip
    // only just begun.
    world.Run(0.3);
    delayed.Open(0.5f);
    EXPECT_EQ(delayed.State(), UIPanelState::Closed);  // a positive delay keeps the state
    EXPECT_EQ(delayed.RoutineCount(), 1);
    world.Run(0.3);  // 0.6 s after the first call, 0.3 s after the second
    EXPECT_EQ(delayed.State(), UIPanelState::Closed);
    world.Run(0.25);
    EXPECT_EQ(delayed.State(), UIPanelState::Opening);
}

// A start-up sequence waits on the panel's clips the way the loading screen is shown.
engine::Routine OpenThenClose(UIPanel& panel, std::vector<UIPanelState>& seen) {
    // Execution resumes here only when the awaited sequence has finished, so the recorded state is
    // the final one. Both parameters are references, so the panel and the vector must outlive the
    // routine.
    co_await panel.OpenCoroutine();
    seen.push_back(panel.State());
    co_await panel.CloseCoroutine();
    seen.push_back(panel.State());
}

TEST_F(UIPanelTest, AnotherRoutineCanAwaitTheOpenAndCloseSequences) {
    UIPanel& panel = MakePanel("Loading Screen");
    std::vector<UIPanelState> seen;
    // A plain component on another object runs the routine, so the waiting does not depend on the
    // panel's own routines.
    auto& loader = SceneObject::Create("Loader").AddComponent<engine::Component>();
    loader.StartRoutine(OpenThenClose(panel, seen));
    // One second covers 0.25 s of opening and leaves about 0.75 s for the closing clip.
    world.Run(kClipSeconds * 2);
    EXPECT_EQ(seen, (std::vector<UIPanelState>{UIPanelState::Opened, UIPanelState::Closed}));
    EXPECT_TRUE(Active().empty());
}

struct SwitchCase {
    const char* name;
    bool startOpen;  // from Opened (then Close(0): Closing) or from Closed (then Open(0): Opening)
    UIPanelState before;
    UIPanelState after;
};

TEST_F(UIPanelTest, SwitchOpensAClosingPanelAndClosesAnOpeningOne) {
    const SwitchCase cases[] = {
        {"closing", true, UIPanelState::Closing, UIPanelState::Opening},
        {"opening", false, UIPanelState::Opening, UIPanelState::Closing},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        UIPanel& panel = MakePanel(c.name);
        if (c.startOpen) {
            OpenFully(panel);
            panel.Close(0.0f);
        } else {
            panel.Open(0.0f);
        }
        world.Step();
        ASSERT_EQ(panel.State(), c.before);
        // Switch goes by the direction of the current movement, not by whether a clip has
        // finished: a closing panel turns to opening at once, and an opening one to closing.
        panel.Switch(0.0f);
        EXPECT_EQ(panel.State(), c.after);
    }
}

TEST_F(UIPanelTest, CloseTriggerIsTrimmedAndOpenTriggerUsedAsStored) {
    // The stored " Close \t" has to be cut down to "Close" to match the controller's trigger. The
    // second panel shows that "Open " is not treated this way: it matches nothing, and the
    // animator never leaves "Idle".
    UIPanel& panel = MakePanel("Blanks", {.openTrigger = "Open", .closeTrigger = " Close \t"});
    OpenFully(panel);
    EXPECT_EQ(AnimatorOf(panel).GetCurrentStateInfo(0).name, "Show");
    panel.Close(0.0f);
    world.Step(2);
    EXPECT_EQ(AnimatorOf(panel).GetCurrentStateInfo(0).name, "Hide");

    UIPanel& stored = MakePanel("Stored", {.openTrigger = "Open "});
    stored.Open(0.0f);
    world.Step(2);
    EXPECT_EQ(AnimatorOf(stored).GetCurrentStateInfo(0).name, "Idle");  // no trigger "Open "
}

struct BackKeyCase {
    const char* name;
    std::vector<bool> closable;  // per panel, in opening order
    int presses;
    std::vector<bool> openAfter;
};

// The search runs from the last opened panel downwards and passes over those that are not
// closable. With {true, true, false}, the first press skips panel 2 and closes panel 1, and the
// second press closes panel 0. A panel that is already closing must not use up a press.
TEST_F(UIPanelTest, BackKeyClosesTheLatestClosablePanelOnePerPress) {
    const BackKeyCase cases[] = {
        {"latest closable first", {true, true, false}, 1, {true, false, true}},
        {"then the one below", {true, true, false}, 2, {false, false, true}},
        {"only the first closable, pressed twice", {true, false, false}, 2, {false, true, true}},
        {"none closable", {false, false}, 1, {true, true}},
        {"nothing open", {}, 1, {}},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UIPanel*> panels;
        for (bool closable : c.closable) {
            panels.push_back(&MakePanel("Panel", {.enableEscapeClose = closable}));
            OpenFully(*panels.back());
        }
        for (int press = 0; press < c.presses; ++press) PressBack();
        world.Run(kClipSeconds);
        for (size_t i = 0; i < panels.size(); ++i) {
            EXPECT_EQ(panels[i]->IsOpen(), c.openAfter[i]) << "panel " << i;
        }
        // Panels left open would stay in the manager's list and take the key presses of the next
        // row.
        for (UIPanel* panel : panels) SceneObject::Destroy(&panel->Object());
        world.Step();
        EXPECT_TRUE(Active().empty());
    }
}

TEST_F(UIPanelTest, APanelDestroyedWhileOpenLeavesTheActivePanels) {
    UIPanel& first = MakePanel("First");
    UIPanel& second = MakePanel("Second");
    OpenFully(first);
    OpenFully(second);
    // The list holds plain pointers, so a panel that stayed in it after its destruction would
    // leave a dangling entry for the next back key.
    SceneObject::Destroy(&first.Object());
    world.Step();
    EXPECT_EQ(Active(), std::vector<UIPanel*>{&second});
}

TEST_F(UIPanelTest, ManagerLivesOnItsOwnObjectUntilDestroyed) {
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Object().Name(), "UIPanel Manager");
    EXPECT_EQ(manager->Object().GetScene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(UIManager::Instance(), manager);

    UIPanel& panel = MakePanel("Open At Shutdown");
    OpenFully(panel);
    SceneObject::Destroy(&manager->Object());
    world.Step();
    EXPECT_EQ(UIManager::Instance(), nullptr);  // no new manager once it has gone
    // The panel is still open when it goes and has no manager left to sign off from, so its
    // destruction has to cope with a null Instance().
    SceneObject::Destroy(&panel.Object());
    world.Step();
}

}  // namespace
}  // namespace uikit
