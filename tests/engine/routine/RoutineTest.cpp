/*
 * Exercises routines through a stepped test world: a coroutine is handed to a component, runs at
 * once up to its first wait, and is resumed by later steps until it ends, is stopped or loses its
 * owner. Most tests record what happened in the fixture's log or in counters passed by reference,
 * then compare that with an exact order or frame number. Routines must be started before the world
 * is stepped, since only stepping moves frames and time on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

struct Owner : Component {};

class RoutineTest : public ::testing::Test {
protected:
    TestWorld world;
    // Must stay below the world: members are initialised in declaration order, so the object is
    // made while the world exists.
    Owner& owner = SceneObject::Create("owner").AddComponent<Owner>();
    std::vector<std::string> log;
};

TEST_F(RoutineTest, WaitsResumeAtTheirTime) {
    // The log comes in as a parameter, not a capture: the closure is a temporary that dies with
    // this statement, while the coroutine keeps its parameters until it ends.
    owner.StartRoutine([](std::vector<std::string>& out) -> Routine {
        out.push_back("begin");
        co_await Wait(0.5);
        out.push_back("after 0.5 at " + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        out.push_back("next at " + std::to_string(Time::FrameCount()));
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // ran to its first wait at once
    world.Run(1.0);
    // Half a second falling on frame 30 means 60 frames a second; the wait for the next frame then
    // adds exactly one.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after 0.5 at 30", "next at 31"}));
}

TEST_F(RoutineTest, ScaledWaitStopsWithTimeScaleRealtimeDoesNot) {
    bool scaled = false;
    bool real = false;
    owner.StartRoutine([](bool& done) -> Routine {
        co_await Wait(0.2);
        done = true;
    }(scaled));
    owner.StartRoutine([](bool& done) -> Routine {
        co_await WaitRealtime(0.2);
        done = true;
    }(real));
    // Set after both waits have begun, so it also shows that a scaled wait already under way is
    // held up by the new scale.
    Time::SetTimeScale(0.0f);
    world.Run(1.0);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.0f);
    // Slightly more than the 0.2 seconds waited, as the scaled wait made no headway during the
    // second at scale zero.
    world.Run(0.25);
    EXPECT_TRUE(scaled);
}

Routine Child(std::vector<std::string>& out, const char* name) {
    out.push_back(std::string(name) + " in");
    co_await Wait(0.1);
    out.push_back(std::string(name) + " out");
}

TEST_F(RoutineTest, AwaitedRoutinesRunToTheirEndInOrder) {
    owner.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await Child(out, "a");
        co_await Child(out, "b");
        bool flag = false;
        co_await Until([&] { return !flag; });  // already true: no wait
        out.push_back("done");
    }(log));
    world.Run(0.5);
    // Each child waits 0.1 seconds and the second begins only after the first has ended, so 0.2 of
    // the 0.5 seconds are needed.
    EXPECT_EQ(log, (std::vector<std::string>{"a in", "a out", "b in", "b out", "done"}));
    EXPECT_EQ(owner.RoutineCount(), 0);
}

Routine Nested(int depth, int& ended) {
    // The count rises only after the deeper routine has ended, so the innermost counts first.
    // Depth 2 gives three routines: depths 0, 1 and 2.
    if (depth > 0) co_await Nested(depth - 1, ended);
    ++ended;
}

// Each await hands the chain to the scheduler instead of resuming inside the awaiter, so a chain
// far deeper than the stack could hold in nested calls runs in and out within one resume.
TEST_F(RoutineTest, DeepChainOfAwaitsRunsWithoutStackPerLink) {
    constexpr int kDepth = 100000;
    int ended = 0;
    owner.StartRoutine(Nested(kDepth, ended));
    // Depth 0 counts too, hence one more than the depth. No link waits for time or a frame, so the
    // whole chain is over when StartRoutine returns.
    EXPECT_EQ(ended, kDepth + 1);
    EXPECT_EQ(owner.RoutineCount(), 0);
}

// Reserved at a load, a new peak of routines (each awaiting a child) starts, runs and ends
// without touching the heap.
TEST_F(RoutineTest, ReservedPeakOfRoutinesAllocatesNothing) {
    constexpr int kPeak = 300;
    // Must come before the counter starts, since the reserve itself may allocate. The number given
    // is that of the parents; their 300 children come on top.
    RoutineScheduler::Reserve(kPeak);
    int ended = 0;
    const auto child = []() -> Routine { co_await Wait(0.1); };
    const auto parent = [](auto makeChild, int& count) -> Routine {
        co_await makeChild();
        ++count;
    };
    testing::AllocationCounter::Start();
    for (int i = 0; i < kPeak; ++i) owner.StartRoutine(parent(child, ended));
    // Kept in a variable and checked after the counter has stopped, so that the test's own checks
    // cannot add allocations to the count.
    const int live = owner.RoutineCount();
    world.Run(0.2);
    EXPECT_EQ(testing::AllocationCounter::Stop(), 0);
    EXPECT_EQ(live, kPeak);
    EXPECT_EQ(ended, kPeak);
}

TEST_F(RoutineTest, ConditionAndEndOfFrame) {
    int gate = 0;
    owner.StartRoutine([](int& g, std::vector<std::string>& out) -> Routine {
        // The gate is held by reference, so the condition sees the value the test writes between
        // steps. It is false in frame 1 and true in frame 2.
        co_await Until([&] { return g == 2; });
        out.push_back("gate");
        co_await EndOfFrame();
        out.push_back("end of frame " + std::to_string(Time::FrameCount()));
    }(gate, log));
    world.Step();
    gate = 2;
    world.Step();
    // Both lines come from frame 2: a wait for the end of the frame that begins during a frame is
    // met in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"gate", "end of frame 2"}));
}

TEST_F(RoutineTest, StopEndsOneRoutineAndDestroyEndsAll) {
    int a = 0;
    int b = 0;
    auto loop = [](int& counter) -> Routine {
        for (;;) {
            ++counter;
            co_await NextFrame();
        }
    };
    RoutineHandle first = owner.StartRoutine(loop(a));
    owner.StartRoutine(loop(b));
    world.Step(2);
    owner.StopRoutine(first);
    owner.StopRoutine(first);  // a second stop is harmless
    world.Step(2);
    // One count at the start and one for each of two steps make 3, and the stop freezes it there.
    // The other routine goes on for two more steps and reaches 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    // Destruction waits for the end of the frame, so the remaining routine is resumed once more in
    // the next step, from 5 to 6, and then goes.
    SceneObject::Destroy(&owner.Object());
    world.Step(3);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(RoutineScheduler::LiveCount(), 0);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerEndsAtItsNextWait) {
    owner.StartRoutine([](Owner& self, std::vector<std::string>& out) -> Routine {
        co_await NextFrame();
        // Deactivating the owner does not cut off the routine that is executing. It goes on to its
        // next wait and is ended there, so the line after that wait is not reached.
        self.Object().SetActive(false);
        out.push_back("still running");
        co_await NextFrame();
        out.push_back("never");
    }(owner, log));
    world.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"still running"}));
    EXPECT_EQ(owner.RoutineCount(), 0);
}

TEST_F(RoutineTest, RoutinesStartedDuringAResumeWaitForTheNextFrame) {
    owner.StartRoutine([](Owner& self, std::vector<std::string>& out) -> Routine {
        co_await NextFrame();
        self.StartRoutine([](std::vector<std::string>& o) -> Routine {
            // Runs at once, inside the outer routine's resume in frame 1. Only the wait that
            // follows is put off to frame 2, instead of being met again in the same pass.
            o.push_back("inner " + std::to_string(Time::FrameCount()));
            co_await NextFrame();
            o.push_back("inner again " + std::to_string(Time::FrameCount()));
        }(out));
    }(owner, log));
    world.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"inner 1", "inner again 2"}));
}

}  // namespace
}  // namespace engine
