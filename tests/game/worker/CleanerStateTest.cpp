/*
 * Drives a worker that waits at its base, picks the nearest dirty space, walks there, clears it
 * and heads home, looking for more work on the way. Each test loads the car site, dirties some
 * spaces and then adds a cleaner with the list of spaces it may serve. The site has to come first,
 * because that list points to objects of the loaded scene. The tests then step frames and compare
 * the worker's status, target and destination, with times measured on the game clock.
 */
#include "game/worker/CleanerState.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/points/TimeProggressPoint.h"
#include "testkit/AllocationCounter.h"
#include "tests/game/car/CarSiteKit.h"
#include "tests/game/worker/WorkerTestKit.h"

namespace game {
namespace {

using engine::Vec3;
using Status = CleanerState::Status;

// Time tolerances are given in frames, because a change of status can only be seen after a whole
// step.
constexpr double kFrame = engine::testing::TestWorld::kFrameTime;

// The kit's spaces lie at (4, 0, 6) and (8, 0, 6).
class CleanerStateTest : public testing::CarSiteTest {
protected:
    using Worker = testing::TestWorker<CleanerState>;

    // The order of listed matters: it becomes the order of ClearableAreas, which decides between
    // spaces at equal distance. The brush member is replaced by each call and so belongs to the
    // cleaner added last.
    Worker AddCleaner(const Vec3& base, std::vector<int> listed, float clearSpeed = 4.0f) {
        return testing::AddWorker<CleanerState>(base, [&](Worker& worker) {
            brush = &engine::SceneObject::Create("Brush", &worker.state->GetNode());
            worker.state->Brush = brush;
            worker.state->ClearSpeed = clearSpeed;
            for (int index : listed) worker.state->ClearableAreas.push_back(Litter(index));
        });
    }

    ClearableArea* Litter(int space) const { return spaces[space]->ClearableArea; }

    // Steps until the cleaner has chosen a space and walks to it.
    bool RunUntilGoing(const Worker& worker, double seconds = 3.0) {
        return RunUntil([&] { return worker.state->CurrentStatus() == Status::GoArea; }, seconds);
    }

    engine::SceneObject* brush = nullptr;
};

TEST_F(CleanerStateTest, WaitsASecondThenTakesTheNearestDirtySpace) {
    struct Case {
        const char* name;
        Vec3 base;
        std::vector<int> listed;
        int expected;
    };
    // From (4, 0, 3) the spaces are 3 and 5 away, the latter from sides of 4 and 3. From (6, 0, 3)
    // both are the square root of 13 away, about 3.6. The expected number is the space's index,
    // not its position in the list.
    const Case cases[] = {
        {"distances 5 and 3: the nearer, listed second", {4.0f, 0.0f, 3.0f}, {1, 0}, 0},
        {"distances 3 and 5: the nearer, listed first", {4.0f, 0.0f, 3.0f}, {0, 1}, 0},
        {"equal distances: the one listed first", {6.0f, 0.0f, 3.0f}, {1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading for each case removes the previous cleaner and its dirt.
        LoadSite();
        Litter(0)->SetDirty();
        Litter(1)->SetDirty();
        Worker cleaner = AddCleaner(c.base, c.listed);
        EXPECT_FALSE(brush->ActiveSelf()) << "the brush is hidden from the start";
        // The choice can be asked for directly and is made at once; the delay measured below only
        // holds back setting off.
        EXPECT_EQ(cleaner.state->GetAvailableClearableArea(), Litter(c.expected));

        const double start = engine::Time::GameTime();
        ASSERT_TRUE(RunUntilGoing(cleaner));
        EXPECT_NEAR(engine::Time::GameTime() - start, CleanerState::kFindDelay, 2 * kFrame);
        EXPECT_EQ(cleaner.state->CurrentArea(), Litter(c.expected));
        EXPECT_EQ(cleaner.agent->Destination(), Litter(c.expected)->GetNode().Position());
    }
}

TEST_F(CleanerStateTest, NoDirtySpaceKeepsItAtItsBase) {
    LoadSite();
    Worker cleaner = AddCleaner({4.0f, 0.0f, 3.0f}, {0, 1});
    EXPECT_EQ(cleaner.state->GetAvailableClearableArea(), nullptr);
    // Three times the one-second wait, so the search has had its chance to succeed and the worker
    // still stays put.
    world.Run(3.0);
    EXPECT_EQ(cleaner.state->CurrentStatus(), Status::FindArea);
    EXPECT_FALSE(cleaner.agent->IsMove());
}

TEST_F(CleanerStateTest, ClearSpeedFourClearsInFourSecondsOfStanding) {
    LoadSite();
    Litter(0)->SetDirty();
    // Based on the space itself, it stands there at once.
    Worker cleaner = AddCleaner(Litter(0)->GetNode().Position(), {0}, 4.0f);
    // With no distance to walk, the time measured below is clearing alone.
    ASSERT_TRUE(RunUntil([&] { return cleaner.state->CurrentStatus() == Status::ClearArea; }, 3.0));
    EXPECT_TRUE(brush->ActiveSelf());
    EXPECT_TRUE(cleaner.animator->GetBool(CleanerState::kClearingParameter));

    const double start = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return !Litter(0)->IsDirty(); }, 6.0));
    // The value 4 gives 4 seconds, so ClearSpeed works as a duration here, not as a rate.
    EXPECT_NEAR(engine::Time::GameTime() - start, 4.0, 2 * kFrame);
    // The worker reacts to the clean space a frame later, and that frame also puts away the brush
    // and ends the animation.
    world.Step();
    EXPECT_EQ(cleaner.state->CurrentStatus(), Status::GoBase);
    EXPECT_FALSE(brush->ActiveSelf());
    EXPECT_FALSE(cleaner.animator->GetBool(CleanerState::kClearingParameter));
}

TEST_F(CleanerStateTest, TurnsBackWhenItsSpaceIsClearedBySomeoneElseAndTakesTheNext) {
    LoadSite();
    Litter(0)->SetDirty();
    Litter(1)->SetDirty();
    Worker cleaner = AddCleaner({4.0f, 0.0f, 3.0f}, {0, 1});
    ASSERT_TRUE(RunUntilGoing(cleaner));
    ASSERT_EQ(cleaner.state->CurrentArea(), Litter(0));
    // A few frames on the way, checked by the assert, make sure the space is cleared during the
    // walk and not after arrival.
    world.Step(5);
    ASSERT_FALSE(cleaner.agent->IsArrived());

    Litter(0)->Clear();  // as the avatar's pad would
    world.Step();
    EXPECT_EQ(cleaner.state->CurrentStatus(), Status::GoBase);
    EXPECT_EQ(cleaner.agent->Destination(), Vec3(4.0f, 0.0f, 3.0f));
    // One frame turns it towards home and the next sends it to the other space: the initial wait
    // is not repeated when work turns up during the walk back.
    world.Step();
    EXPECT_EQ(cleaner.state->CurrentStatus(), Status::GoArea);
    EXPECT_EQ(cleaner.state->CurrentArea(), Litter(1));
    EXPECT_TRUE(RunUntil([&] { return !Litter(1)->IsDirty(); }, 10.0));
}

TEST_F(CleanerStateTest, ASpaceTurningDirtyOnTheWayHomeSendsItOutAgain) {
    LoadSite();
    Litter(0)->SetDirty();
    // Far from the spaces, so the walk home takes a while.
    const Vec3 base{-8.0f, 0.0f, -4.0f};
    // The low value keeps the clearing short, so the walk home starts well within the 10 seconds
    // allowed.
    Worker cleaner = AddCleaner(base, {0, 1}, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return cleaner.state->CurrentStatus() == Status::GoBase; }, 10.0));
    EXPECT_FALSE(Litter(0)->IsDirty());
    // Walking home, re-planning on the way and looking for work costs nothing per frame.
    world.Step(10);
    // Counting starts after ten frames of walking, which keeps one-time allocations at the start
    // of the walk out of it. The assert after it confirms that the worker was walking during all
    // 40 counted frames.
    engine::testing::AllocationCounter::Start();
    world.Step(40);
    EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0);
    ASSERT_FALSE(cleaner.agent->IsArrived()) << "still on its way home";

    Litter(1)->SetDirty();
    // A single frame is enough to leave the way home, with no return to the base first.
    world.Step();
    EXPECT_EQ(cleaner.state->CurrentStatus(), Status::GoArea);
    EXPECT_EQ(cleaner.state->CurrentArea(), Litter(1));
    EXPECT_FALSE(cleaner.agent->IsArrived());
    EXPECT_TRUE(RunUntil([&] { return !Litter(1)->IsDirty(); }, 10.0));
}

}  // namespace
}  // namespace game
