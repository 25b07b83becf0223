/*
 * Drives whole frames through a TestWorld and checks what user code sees: the order of callbacks,
 * how focus changes arrive and how the clocks advance. The component, the frame-system probes and
 * the routine append to one global list, which a test compares with the expected sequence. That
 * list outlives a single test, so a test that reads it clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Application.h"
#include "engine/time/Time.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

std::vector<std::string> order;

struct Recorder : Component {
    void OnStart() override { order.push_back("start"); }
    void OnFrame() override { order.push_back("frame"); }
    void OnLateFrame() override { order.push_back("late"); }
    void OnFocusChanged(bool focused) override { order.push_back(focused ? "focus" : "blur"); }
    void OnDestroyed() override { order.push_back("destroyed"); }
};

struct PhaseProbe : FrameSystem {
    std::string name;
    explicit PhaseProbe(std::string n) : name(std::move(n)) {}
    void Step() override { order.push_back(name); }
};

TEST(RuntimeTest, OneFrameRunsItsStepsInOrder) {
    order.clear();
    TestWorld world;
    PhaseProbe input("input"), contacts("contacts"), animators("animators"), animations("animations");
    FrameSystems::Register(FramePhase::Input, input);
    FrameSystems::Register(FramePhase::Contacts, contacts);
    FrameSystems::Register(FramePhase::Animators, animators);
    FrameSystems::Register(FramePhase::Animations, animations);
    auto& recorder = SceneObject::Create("r").AddComponent<Recorder>();
    // The lambda is called at once and its closure dies right after, while the routine lives on.
    // This works because it captures nothing; a captured variable would be read from the dead
    // closure on the next resume.
    recorder.StartRoutine([]() -> Routine {
        for (;;) {
            co_await NextFrame();
            order.push_back("routine");
            co_await EndOfFrame();
            order.push_back("end of frame");
        }
    }());
    world.Step(2);
    const std::vector<std::string> frame = {"input", "contacts", "frame", "routine", "animators",
                                            "animations", "late", "end of frame"};
    // The routine waited from frame 0, so frame 1 resumes it too; only OnStart differs.
    std::vector<std::string> expected = frame;
    // Puts "start" after "input" and before "contacts". With the eight entries of the second frame
    // behind it, the whole list is 9 + 8 = 17 entries.
    expected.insert(expected.begin() + 1, "start");
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(order, expected);
    // The probes are locals registered by reference, so they must be taken out before this scope
    // ends.
    for (FrameSystem* s : std::initializer_list<FrameSystem*>{&input, &contacts, &animators, &animations}) {
        FrameSystems::Unregister(*s);
    }
}

TEST(RuntimeTest, FocusChangesReachComponentsAndShutdownBlursThenDestroys) {
    order.clear();
    TestWorld world;
    SceneObject::Create("r").AddComponent<Recorder>();
    world.Step();
    // Drops the entries of the first frame, "start" among them.
    order.clear();
    // A loss and a gain between two frames are both delivered.
    Application::SetFocus(false);
    Application::SetFocus(true);
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"blur", "focus", "frame", "late"}));
    order.clear();
    world.GetRuntime().Shutdown();
    EXPECT_EQ(order, (std::vector<std::string>{"blur", "destroyed"}));
}

TEST(RuntimeTest, TimeScaleStopsGameTimeButNotRealTime) {
    TestWorld world;
    world.Run(1.0);
    Time::SetTimeScale(0.0f);
    // Frames go on while game time stands still: two seconds make 120 frames, 60 for each second.
    world.Run(1.0);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-4);
    EXPECT_NEAR(Time::RealTime(), 2.0, 1e-4);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 120u);
}

}  // namespace
}  // namespace engine
