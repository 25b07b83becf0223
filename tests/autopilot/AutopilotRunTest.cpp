// Runs played one after another in one process (a benchmark's repetitions, a test's) each play
// from a new game: the same seed gives the same report every time.
#include "autopilot/AutopilotRun.h"

#include <gtest/gtest.h>

#include "testkit/game/ScopedServices.h"

namespace autopilot {
namespace {

TEST(AutopilotRunTest, ARunAfterAnotherPlaysTheSameGame) {
    game::testing::ScopedServices services;
    const AutopilotRun::Options options{30.0, 1};
    const AutopilotRun::Result first = AutopilotRun::Play(options);
    const AutopilotRun::Result second = AutopilotRun::Play(options);
    EXPECT_EQ(first.Report["seconds"], 30.0);
    EXPECT_EQ(second.Report.dump(), first.Report.dump());
}

// The game holds the avatar still while the camera flies to each new goal: that time is told
// apart inside the longest wait, as no stick could have shortened it.
TEST(AutopilotRunTest, TheLongestWaitTellsHowLongTheGameHeldTheAvatar) {
    game::testing::ScopedServices services;
    const AutopilotRun::Result run = AutopilotRun::Play({30.0, 1});
    const double held = run.Report["longestQuietHeld"].get<double>();
    EXPECT_GT(held, 0.0);
    EXPECT_LE(held, run.Report["longestQuiet"].get<double>());
}

}  // namespace
}  // namespace autopilot
