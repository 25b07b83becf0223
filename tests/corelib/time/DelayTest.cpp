/*
 * Moves a simulated clock forward with world.Run and asks a Delay what it reads at that moment.
 * Queries take the duration as their argument, so one started timer can be measured against
 * several durations. googletest builds a new fixture for each test, which gives each one its own
 * world and a timer that has not been started.
 */
#include <gtest/gtest.h>

#include "corelib/time/Delay.h"
#include "engine/time/Time.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using engine::testing::TestWorld;

constexpr float kTolerance = 1e-4f;

class DelayTest : public ::testing::Test {
protected:
    TestWorld world;
    Delay delay;
};

TEST_F(DelayTest, NeverStartedTimerIsNotRunningAndNeverTimesOut) {
    world.Run(1.0);
    EXPECT_FALSE(delay.IsStart());
    EXPECT_FALSE(delay.IsTimeOut(0.0f));
}

TEST_F(DelayTest, TimesOutAtTheInstantAndMeasuresFromTheStart) {
    world.Run(1.0);
    delay.Start();
    EXPECT_TRUE(delay.IsStart());
    EXPECT_TRUE(delay.IsTimeOut(0.0f));  // the same instant counts
    EXPECT_FALSE(delay.IsTimeOut(0.5f));
    EXPECT_FLOAT_EQ(delay.Progress(2.0f), 0.0f);
    EXPECT_NEAR(delay.RemainingTime(2.0f), 2.0f, kTolerance);

    world.Run(0.6);
    EXPECT_TRUE(delay.IsTimeOut(0.5f));
    EXPECT_NEAR(delay.Progress(1.2f), 0.5f, kTolerance);

    // Stopping clears the flag only; the measuring queries still count from the start.
    delay.Stop();
    EXPECT_FALSE(delay.IsTimeOut(0.0f));
    EXPECT_NEAR(delay.ElapsedTime(10.0f), 0.6f, kTolerance);
    EXPECT_FLOAT_EQ(delay.ElapsedTime(0.25f), 0.25f);
    // 0.6 s have passed, twice the 0.3 s asked about, so progress is capped at 1 and the remaining
    // time at 0.
    EXPECT_FLOAT_EQ(delay.Progress(0.3f), 1.0f);
    EXPECT_FLOAT_EQ(delay.RemainingTime(0.3f), 0.0f);
}

TEST_F(DelayTest, ClampsBeforeTheStartInstant) {
    // Game time stands still at scale 0 while real time runs, so a start read on the real
    // clock lies ahead of the game clock.
    engine::Time::SetTimeScale(0.0f);
    world.Run(1.0);
    delay.IsUnscaledTime = true;
    delay.Start();
    delay.IsUnscaledTime = false;
    EXPECT_FLOAT_EQ(delay.ElapsedTime(5.0f), 0.0f);
    EXPECT_FLOAT_EQ(delay.Progress(5.0f), 0.0f);
    EXPECT_FLOAT_EQ(delay.Progress(0.0f), 0.0f);
    // The start lies 1 s ahead of the game clock, so 5 - (-1) = 6: remaining time may exceed the
    // duration, while elapsed time and progress stop at 0.
    EXPECT_NEAR(delay.RemainingTime(5.0f), 6.0f, kTolerance);
    EXPECT_FALSE(delay.IsTimeOut(0.5f));
}

TEST_F(DelayTest, PauseFreezesAndContinueResumesWhereItStood) {
    delay.Start();
    world.Run(1.0);
    delay.Pause();
    EXPECT_FALSE(delay.IsStart());
    EXPECT_FALSE(delay.IsTimeOut(0.0f));
    world.Run(1.5);
    delay.Pause();  // already paused: the pause instant stays at 1 s
    world.Run(1.5);
    delay.Continue();
    EXPECT_TRUE(delay.IsStart());
    // Paused at 1 s and continued at 4 s, the timer leaves out the 3 s between. Had the second
    // Pause moved the instant to 2.5 s, this would read 2.5.
    EXPECT_NEAR(delay.ElapsedTime(10.0f), 1.0f, kTolerance);

    world.Run(0.5);
    delay.Continue();  // running: no shift
    EXPECT_NEAR(delay.ElapsedTime(10.0f), 1.5f, kTolerance);
    EXPECT_TRUE(delay.IsTimeOut(1.5f - kTolerance));
}

TEST_F(DelayTest, ScaledClockFollowsTheTimeScaleAndUnscaledDoesNot) {
    Delay unscaled;
    unscaled.IsUnscaledTime = true;
    engine::Time::SetTimeScale(0.0f);
    delay.Start();
    unscaled.Start();
    world.Run(1.0);
    EXPECT_FLOAT_EQ(delay.ElapsedTime(10.0f), 0.0f);
    EXPECT_FALSE(delay.IsTimeOut(0.5f));
    EXPECT_NEAR(unscaled.ElapsedTime(10.0f), 1.0f, kTolerance);
    EXPECT_TRUE(unscaled.IsTimeOut(0.5f));

    engine::Time::SetTimeScale(2.0f);
    world.Run(1.0);
    // The game clock stood at 0 and then gained 2 s at double scale; the real clock gained 1 s
    // twice. Both therefore read 2.
    EXPECT_NEAR(delay.ElapsedTime(10.0f), 2.0f, kTolerance);
    EXPECT_NEAR(unscaled.ElapsedTime(10.0f), 2.0f, kTolerance);
}

TEST_F(DelayTest, CopyIsAnIndependentTimer) {
    delay.Start();
    Delay copy = delay;
    copy.Stop();
    world.Run(0.5);
    EXPECT_TRUE(delay.IsTimeOut(0.25f));
    EXPECT_FALSE(copy.IsTimeOut(0.25f));
}

}  // namespace
}  // namespace corelib
