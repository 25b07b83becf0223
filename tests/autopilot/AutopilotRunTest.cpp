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

}  // namespace
}  // namespace autopilot
