/*
 * Drives a car through a cinema visit and checks its stages: driving in, parking, watching,
 * tipping, leaving the space dirty and going on to the exit or the car wash line. A test loads a
 * site with the options it needs, takes a car, starts the visit and runs frames until a condition
 * holds or a time limit passes. ParkCar and WatchTime cover the two halves up to the end of the
 * film and are called in that order. The order draw is seeded before the visit starts, so whether
 * a car orders is fixed for each case.
 */
#include "game/car/GoWatchCinemaState.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/Math.h"
#include "engine/nav/NavObstacle.h"
#include "engine/time/Time.h"
#include "game/points/StopPoint.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/state_machine/StateMachineController.h"
#include "tests/game/car/CarSiteKit.h"
#include "tests/game/queue/RecordingQueueObject.h"

namespace game {
namespace {

using engine::Vec3;
using Status = GoWatchCinemaState::Status;

class GoWatchCinemaStateTest : public testing::CarSiteTest {
protected:
    // Starts a visit of space 0 and runs until the car has parked; the next percent draw
    // orders (when a store can serve) exactly when orderDraw is set.
    CarController& ParkCar() {
        CarController& car = TakeCar(Vec3(0.0f, 0.0f, -2.0f));
        // Seeded after the car is taken and just before the visit starts, so the draw meant for
        // the visit comes next.
        SeedNextOrderDraw(orderDraw);
        StartVisit(car, *spaces[0]);
        EXPECT_EQ(spaces[0]->Car(), &car);
        EXPECT_FALSE(spaces[0]->IsRezerve()) << "reserved became occupied";
        EXPECT_EQ(car.GoWatchCinemaState->CurrentStatus(), Status::GoEnterPoint);
        // ASSERT macros work only in functions returning void, so a timeout is recorded as a
        // failure here and the car is returned all the same.
        EXPECT_TRUE(RunUntil([&] { return car.GoWatchCinemaState->IsWatchingCinema(); }, 10.0));
        return car;
    }

    // Game seconds from now until the car stops watching.
    double WatchTime(CarController& car) {
        // The clock starts at the call, so the result is the full watching time only if the call
        // follows directly on parking.
        const double start = engine::Time::GameTime();
        EXPECT_TRUE(RunUntil([&] { return !car.GoWatchCinemaState->IsWatchingCinema(); }, 20.0));
        return engine::Time::GameTime() - start;
    }

    // ParkCar reads this when it starts the visit, so a test has to set it beforehand.
    bool orderDraw = true;
};

constexpr double kFrame = engine::testing::TestWorld::kFrameTime;

TEST_F(GoWatchCinemaStateTest, ParksWatchesTipsAndLeavesItsSpaceDirty) {
    struct Case {
        const char* name;
        bool withStore;
        bool storeBuilt;
        bool orderDraw;
        std::int32_t tipCount;
        bool orders;
        std::int32_t minTip, maxTip;  // the tip's range
        std::int32_t maxPieces;
    };
    // The tip ranges run from half the ceiling, rounded down, to one below it: 10 gives 5 to 9,
    // and 1 gives 0 to 0. An order is expected only where the store exists, is built and the draw
    // orders, which is the third case alone.
    const Case cases[] = {
        {"no store: a draw that would order does not", false, false, true, 10, false, 5, 9, 2},
        {"an unbuilt store serves nobody", true, false, true, 10, false, 5, 9, 2},
        // At most 9 on the pile: the lapsed order paid nothing, the tip was paid.
        {"an order lapses after 8 s unpaid", true, true, true, 10, true, 5, 9, 2},
        {"a built store and a draw that does not order", true, true, false, 10, false, 5, 9, 2},
        {"a tip ceiling of 1 pays nothing", false, false, true, 1, false, 0, 0, 0},
        {"a tip ceiling of 0 pays nothing", false, false, true, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSite({.tipCount = c.tipCount, .withStore = c.withStore});
        if (c.withStore && !c.storeBuilt)
            SetBuilt(*store->GetComponent<UnlockableObject>(), false);
        // Has to come before ParkCar, which seeds the draw from it.
        orderDraw = c.orderDraw;
        CarArea& space = *spaces[0];
        CarController& car = ParkCar();

        // The car counts as turned once it is within kTurnedAngle of the space's heading, so an
        // exact match is not asked for.
        EXPECT_LE(engine::Math::Angle(car.GetNode().Rotation(), space.GetNode().Rotation()),
                  CarController::kTurnedAngle);
        EXPECT_TRUE(car.NavigationObstacle->Carving()) << "a parked car carves";
        EXPECT_EQ(car.HasOrder(), c.orders);
        EXPECT_EQ(car.OrderStopPoint->Object().ActiveSelf(), c.orders);
        const double watched = WatchTime(car);
        // Without an order the car watches for 3 s, with an unpaid one for 8 s. The end is noticed
        // between frames, hence the two frames of slack.
        EXPECT_NEAR(watched, c.orders ? 8.0 : 3.0, 2 * kFrame);

        // The film is over: the space is free of the car but dirty, and the order has lapsed.
        EXPECT_EQ(space.Car(), nullptr);
        // The link is cut on one side only: the space has let go of the car, while the car still
        // knows its space on the way out.
        EXPECT_EQ(car.CarArea(), &space);
        EXPECT_TRUE(space.ClearableArea->IsDirty());
        // Having no car is not enough to be available; the dirt keeps the next visitor out.
        EXPECT_FALSE(space.IsAvailable());
        EXPECT_FALSE(car.NavigationObstacle->Carving());
        EXPECT_FALSE(car.HasOrder());
        EXPECT_FALSE(car.OrderStopPoint->Object().ActiveSelf());
        // The drive out shows the same status as the drive in, so the status alone does not tell
        // the two apart.
        EXPECT_EQ(car.GoWatchCinemaState->CurrentStatus(), Status::GoEnterPoint);

        ASSERT_TRUE(RunUntil([&] { return InPool(car); }, 15.0)) << "left through the exit";
        // The car is already back in its pool, so this reads the place where it was when it was
        // put away.
        EXPECT_LT(glm::distance(car.GetNode().Position(), exitPoint->Position()), 0.2f);
        ItemStackGrid& grid = *space.ItemStackGrid;
        EXPECT_GE(grid.Data().ItemCount, c.minTip);
        EXPECT_LE(grid.Data().ItemCount, c.maxTip);
        // Where a tip is due, at least one piece must lie on the pile; where none is due, both
        // bounds are 0.
        EXPECT_GE(grid.Data().ItemPieceCount, c.maxPieces == 0 ? 0 : 1);
        EXPECT_LE(grid.Data().ItemPieceCount, c.maxPieces);
        auto* machine = car.GetComponent<corelib::StateMachine>();
        // The state machine must be back in its base state, so that the pooled car does not begin
        // its next use in the middle of a visit.
        EXPECT_EQ(machine->CurrentState(0), machine->GetLayer(0)->BaseState);
    }
}

// Passing a point is coming within the agent's arrival distance of it on the ground.
float GroundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

TEST_F(GoWatchCinemaStateTest, DrivesInBehindTheRowAndOutAheadOfItToTheLeavePoint) {
    LoadSite();
    const engine::Node& parking = spaces[1]->ParkingTransform();
    // The line-up and pull-out points lie on the space's own forward axis, one behind it and one
    // ahead, so they follow the space if it is moved or turned.
    const Vec3 lineUp =
        parking.Position() - parking.Forward() * GoWatchCinemaState::kLineUpDistance;
    const Vec3 pullOut =
        parking.Position() + parking.Forward() * GoWatchCinemaState::kPullOutDistance;
    const Vec3 leave = cinemaArea->LeavePoint->Position();
    CarController& car = TakeCar(Vec3(0.0f, 0.0f, -2.0f));
    StartVisit(car, *spaces[1]);
    // The nearest the car comes to each point of its way, in and out.
    float nearLineUp = 1e9f;
    float nearPullOut = 1e9f;
    float nearLeave = 1e9f;
    // Keeps running minimums, so a point counts as passed even if the car is far from it later.
    // They are not reset between the two drives, which is why the way in is checked before the way
    // out begins.
    const auto track = [&] {
        const Vec3 at = car.GetNode().Position();
        nearLineUp = std::min(nearLineUp, GroundDistance(at, lineUp));
        nearPullOut = std::min(nearPullOut, GroundDistance(at, pullOut));
        nearLeave = std::min(nearLeave, GroundDistance(at, leave));
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sampling sits inside the condition, so the distances are updated each time RunUntil
            // tests it.
            track();
            return car.GoWatchCinemaState->IsWatchingCinema();
        },
        10.0));
    EXPECT_LE(nearLineUp, SimpleAgent::kArrivalDistance) << "lined up behind its space";
    // Still more than 1 unit away after parking, so a small minimum at the end can only come from
    // the drive out.
    EXPECT_GT(nearPullOut, 1.0f);
    EXPECT_GT(nearLeave, 1.0f) << "the way in does not pass the leave point";
    ASSERT_TRUE(RunUntil(
        [&] {
            track();
            return InPool(car);
        },
        25.0));
    EXPECT_LE(nearPullOut, SimpleAgent::kArrivalDistance) << "drove straight out ahead";
    EXPECT_LE(nearLeave, SimpleAgent::kArrivalDistance) << "left by the leave point";
}

TEST_F(GoWatchCinemaStateTest, RaisesTheSpacesArrivalOnceWhenParked) {
    LoadSite();
    int arrivals = 0;
    // The listener is added before the visit starts, so an arrival raised too early would be
    // counted too.
    spaces[0]->OnCarArrivedEvent.Add([&arrivals] { ++arrivals; });
    CarController& car = TakeCar(Vec3(0.0f, 0.0f, -2.0f));
    StartVisit(car, *spaces[0]);
    ASSERT_TRUE(RunUntil([&] { return car.GoWatchCinemaState->IsWatchingCinema(); }, 10.0));
    EXPECT_EQ(arrivals, 1);
    WatchTime(car);
    // Neither watching nor the end of the film may raise the event a second time.
    EXPECT_EQ(arrivals, 1);
}

TEST_F(GoWatchCinemaStateTest, GoesThroughTheCarWashLineOnlyWhenItIsBuiltAndHasRoom) {
    struct Case {
        const char* name;
        bool withCarWash;
        bool built;
        bool lineFull;
        bool queues;
    };
    const Case cases[] = {
        {"no car wash", false, false, false, false},
        {"car wash not built", true, false, false, false},
        {"car wash line full", true, true, true, false},
        {"built with room", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A line of length 1 is filled by a single blocker, which is all the full case needs.
        LoadSite({.withCarWash = c.withCarWash, .carWashLineLength = 1});
        if (c.withCarWash && !c.built)
            SetBuilt(*carWash->GetComponent<UnlockableObject>(), false);
        testing::RecordingQueueObject* blocker = nullptr;
        if (c.lineFull) {
            blocker = &engine::SceneObject::Create("Blocker")
                           .AddComponent<testing::RecordingQueueObject>();
            carWash->CarQueue()->Points()[0].QueueObject = blocker;
        }
        // Without an order the car watches for the short time, and a lapsing order plays no part
        // in this test.
        orderDraw = false;
        CarController& car = ParkCar();
        WatchTime(car);

        if (c.queues) {
            ObjectQueuePoint& place = carWash->CarQueue()->Points()[0];
            ASSERT_TRUE(RunUntil([&] { return place.QueueObject.Get() == &car; }, 5.0))
                << "takes the place once at the area's leave point";
            ASSERT_TRUE(RunUntil([&] { return car.IsArrived; }, 15.0));
            EXPECT_LT(glm::distance(car.GetNode().Position(), place.Position()), 0.2f);
            // Once the car stands in the line the visit state has nothing left to do, yet the car
            // is still out of its pool.
            EXPECT_EQ(car.GoWatchCinemaState->CurrentStatus(), Status::None);
            EXPECT_FALSE(InPool(car)) << "the car wash sends it to the exit";
        } else {
            ASSERT_TRUE(RunUntil([&] { return InPool(car); }, 15.0));
            // The case without a car wash has no line to look at.
            if (carWash) {
                EXPECT_NE(carWash->CarQueue()->Points()[0].QueueObject.Get(), &car);
            }
        }
    }
}

}  // namespace
}  // namespace game
