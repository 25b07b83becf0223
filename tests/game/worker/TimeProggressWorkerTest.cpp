/*
 * Puts a cashier to work on a box office's time point in place of a player. The fixture adds the
 * worker to the kit's car site and hands it the office's own point and a duration, so worker and
 * office meet only through that point. One test runs it with no car waiting and expects an
 * untouched point; the other sends two cars through the line and follows the office's state until
 * both have reached their spaces.
 */
#include "game/worker/TimeProggressWorker.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/points/TimeProggressPoint.h"
#include "tests/game/car/CarSiteKit.h"

namespace game {
namespace {

using engine::Vec3;
using State = CarBoxOffice::State;

constexpr double kFrame = engine::testing::TestWorld::kFrameTime;

class TimeProggressWorkerTest : public testing::CarSiteTest {
protected:
    TimeProggressWorker& AddCashier(float duration) {
        auto& cashier = engine::SceneObject::Create("Cashier").AddComponent<TimeProggressWorker>();
        cashier.TimeProggressPoint = boxOffice->TimeProggressPoint;
        cashier.Duration = duration;
        return cashier;
    }
};

TEST_F(TimeProggressWorkerTest, LeavesAPointThatIsNotAvailableAlone) {
    LoadSite();
    TimeProggressPoint& point = *boxOffice->TimeProggressPoint;
    ASSERT_FALSE(point.IsAvailable) << "no car waits";
    AddCashier(2.0f);
    world.Run(3.0);
    EXPECT_EQ(point.Proggress(), 0.0f);
    EXPECT_FALSE(point.IsCompletted());
}

TEST_F(TimeProggressWorkerTest, SellsTheTicketsOfTheLineWithNobodyOnThePad) {
    LoadSite({.ticketPrice = 5});
    CarController& first = TakeCar(Vec3(0.0f, 0.0f, -20.0f));
    CarController& second = TakeCar(Vec3(0.0f, 0.0f, -24.0f));
    boxOffice->CarQueue->Points()[0].GoPoint(first, false);
    boxOffice->CarQueue->Points()[1].GoPoint(second, false);
    AddCashier(1.5f);

    ASSERT_TRUE(
        RunUntil([&] { return boxOffice->CurrentState() == State::WaitTimeProggress; }, 10.0));
    const double opened = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return boxOffice->CurrentState() == State::Open; }, 3.0));
    // Both moments are read on frame steps, so the measured 1.5 s may be off by a frame at each
    // end.
    EXPECT_NEAR(engine::Time::GameTime() - opened, 1.5, 2 * kFrame);
    EXPECT_TRUE(RunUntil([&] { return spaces[0]->Car() == &first; }, 2.0));

    ASSERT_TRUE(RunUntil([&] { return spaces[1]->Car() == &second; }, 15.0))
        << "the next car is sold its ticket too";
    // Two cars at a ticketPrice of 5 leave 2 * 5 = 10 items on the office's stack.
    EXPECT_TRUE(RunUntil([&] { return boxOffice->ItemStackGrid->Data().ItemCount == 10; }, 3.0));
}

}  // namespace
}  // namespace game
