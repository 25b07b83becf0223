/*
 * Follows a car through a visit: who sits in it, how it takes places in a line, and how it orders,
 * receives and pays for a snack. Each test loads the kit's site, takes a car from the pool and
 * steps the game until the car shows the expected result. The tests lean on pooling: what a
 * returned car still carries is given back when that car is taken again.
 */
#include "game/car/CarController.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/math/Math.h"
#include "engine/nav/NavObstacle.h"
#include "game/car/CarQueueState.h"
#include "game/car/Customer.h"
#include "game/item/ItemObject.h"
#include "game/points/StopPoint.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/state_machine/StateMachineController.h"
#include "tests/game/car/CarSiteKit.h"

namespace game {
namespace {

using engine::Vec3;

class CarControllerTest : public testing::CarSiteTest {
protected:
    // A line of two places at (10, 0, -10), facing +x, so its back lies toward -x.
    ObjectQueue& MakeLine() {
        engine::SceneObject& object = engine::SceneObject::Create("Test Line");
        // Keeps the object inactive until the length and spacing are set, so the queue starts up
        // with them. With the head at x = 10, the second place lies at x = 7.
        object.SetActive(false);
        object.GetNode().SetPositionAndRotation(Vec3(10.0f, 0.0f, -10.0f),
                                                engine::Math::Euler(0.0f, 90.0f, 0.0f));
        auto& queue = object.AddComponent<ObjectQueue>();
        queue.QueuLength = 2;
        queue.Space = 3.0f;
        object.SetActive(true);
        return queue;
    }

    static const char* PoolOf(const Customer& customer) {
        const auto* pool = customer.PoolObject()->OwnerPool();
        return pool ? pool->PoolName.c_str() : "";
    }
};

TEST_F(CarControllerTest, EachVisitSeatsNewCustomersFromTheCustomerPools) {
    LoadSite();
    constexpr int kVisits = 400;
    int secondCustomers = 0;
    for (int visit = 0; visit < kVisits; ++visit) {
        CarController& car = TakeCar();
        const std::vector<Customer*>& customers = car.Customers();
        ASSERT_TRUE(customers.size() == 1 || customers.size() == 2) << customers.size();
        for (std::size_t seat = 0; seat < customers.size(); ++seat) {
            const engine::Node& figure = customers[seat]->GetNode();
            EXPECT_STREQ(PoolOf(*customers[seat]), seat == 0 ? "Man" : "Woman");
            EXPECT_EQ(figure.Parent(), car.Seats[seat]);
            EXPECT_EQ(figure.LocalPosition(), Vec3(0.0f));
            EXPECT_EQ(figure.LocalRotation(), car.Seats[seat]->LocalRotation());
            EXPECT_TRUE(figure.Object().ActiveInHierarchy());
        }
        secondCustomers += customers.size() == 2 ? 1 : 0;
        EXPECT_FALSE(car.HasOrder());
        EXPECT_FALSE(car.OrderStopPoint->Object().ActiveSelf());
        // Returning the car does not empty its seats. The next TakeCar prepares it again and hands
        // the old figures back, which lets four figures per pool last for 400 visits.
        car.GetComponent<corelib::PoolObject>()->Return();
    }
    // Every figure went back when its car was prepared again: none is lost to a car.
    const int seated = static_cast<int>(TakeCar().Customers().size());
    // The last car is taken before the pools are counted, so only its own figures are out. Of the
    // 2 x 4 figures, two seated leave 6 stored and one leaves 7.
    EXPECT_EQ(manPool->GetPool("Man")->StoredCount() + womanPool->GetPool("Woman")->StoredCount(),
              8 - seated);
    // The share is random, so it gets a margin: 0.74 of 400 visits is 296, and 264 to 328 pass.
    // One standard deviation is about 9 visits, which makes a chance failure rare.
    EXPECT_NEAR(secondCustomers / static_cast<double>(kVisits), 0.74, 0.08);
}

TEST_F(CarControllerTest, ArrivesAtItsLinePlaceOnlyOnceItFacesAlongTheLine) {
    LoadSite();
    ObjectQueue& line = MakeLine();
    CarController& car = TakeCar(Vec3(10.0f, 0.0f, -24.0f));
    auto* machine = car.GetComponent<corelib::StateMachine>();
    auto* queueState = car.GetComponentInChildren<CarQueueState>(true);

    // Driving in from the side, the car stands at the place before it faces along the line.
    auto expectDrivesInto = [&](const ObjectQueuePoint& place, bool turnsOnThePlace) {
        // Each move must first clear the arrival flag, or the wait for it below would succeed at
        // once on the value left from the previous place. A failed ASSERT leaves only this lambda,
        // not the test.
        EXPECT_FALSE(car.IsArrived);
        EXPECT_EQ(machine->CurrentState(0), queueState);
        ASSERT_TRUE(RunUntil([&] { return car.agent->IsArrived(); }, 10.0));
        if (turnsOnThePlace) {
            EXPECT_FALSE(car.IsArrived) << "standing there, but not yet turned along the line";
        }
        ASSERT_TRUE(RunUntil([&] { return car.IsArrived; }, 1.0));
        EXPECT_LE(engine::Math::Angle(car.GetNode().Rotation(), line.GetNode().Rotation()),
                  CarController::kTurnedAngle);
        EXPECT_LT(glm::distance(car.GetNode().Position(), place.Position()), 0.2f);
        EXPECT_NE(machine->CurrentState(0), queueState) << "back in the base state";
        EXPECT_FALSE(car.NavigationObstacle->Carving()) << "a car in a line does not carve";
    };
    // The car comes from z = -24 and drives mainly toward +z, so it must still turn to face +x.
    // The later move up to the head already runs along +x, so no turn is looked for there.
    line.Points()[1].GoPoint(car, false);
    expectDrivesInto(line.Points()[1], true);
    line.UpdateOrder();  // the free head place is taken up
    EXPECT_EQ(line.Points()[0].QueueObject.Get(), &car);
    expectDrivesInto(line.Points()[0], false);
}

TEST_F(CarControllerTest, ADeliveredSnackPaysTenInFourThreeThreeOntoItsSpace) {
    LoadSite({.withStore = true});
    CarController& car = TakeCar(Vec3(0.0f, 0.0f, -2.0f));
    CarArea& space = *spaces[0];
    // Seeded after the car is taken and right before the visit, so that no draw made while seating
    // customers uses up the one meant for the order.
    SeedNextOrderDraw(true);
    StartVisit(car, space);
    ASSERT_TRUE(RunUntil([&] { return car.HasOrder(); }, 10.0));
    EXPECT_TRUE(car.IsItemReceiverAvailable());
    EXPECT_EQ(car.RequirementItemCount(), 1);
    EXPECT_EQ(car.RequirementItemType(), &testing::Soda());
    EXPECT_TRUE(car.OrderStopPoint->Object().ActiveSelf());

    ItemObject* snack = GameController::Instance()->SpawnItem(Vec3(0, 1, 0), "soda", 1);
    ASSERT_NE(snack, nullptr);
    snack->Send(car);
    // No second snack is sent the moment the first is on its way.
    EXPECT_FALSE(car.HasOrder());
    EXPECT_FALSE(car.IsItemReceiverAvailable());
    EXPECT_EQ(car.RequirementItemCount(), 0);
    EXPECT_FALSE(car.OrderStopPoint->Object().ActiveSelf());
    EXPECT_EQ(car.OrderItemObject(), snack);

    ItemStackGrid& grid = *space.ItemStackGrid;
    // The grid books a piece when it sets off (its share is counted then).
    ASSERT_TRUE(RunUntil([&] { return grid.Data().ItemCount == CarController::kSnackPrice; }, 2.0));
    // 10 in three pieces is 3 each with 1 left over, which the first piece takes.
    EXPECT_EQ(PieceCounts(grid), (std::vector<std::int32_t>{4, 3, 3}));
    EXPECT_TRUE(car.GoWatchCinemaState->IsWatchingCinema()) << "paid while still watching";
    EXPECT_EQ(snack->GetNode().Parent(), car.OrderPoint);
    EXPECT_LT(glm::length(snack->GetNode().LocalPosition()), 1e-4f);

    // The snack stays with the car until the car's next visit.
    ASSERT_TRUE(RunUntil([&] { return InPool(car); }, 20.0));
    auto* snackInPool = snack->GetComponent<corelib::PoolObject>();
    EXPECT_FALSE(snackInPool->IsReturned());
    EXPECT_EQ(snack->GetNode().Parent(), car.OrderPoint);
    // The pool hands out the same car again, and it is this take that gives the snack back, not
    // the car's own return above.
    EXPECT_EQ(&TakeCar(), &car);
    EXPECT_TRUE(snackInPool->IsReturned());
    EXPECT_EQ(car.OrderItemObject(), nullptr);
    EXPECT_FALSE(car.HasOrder());
}

}  // namespace
}  // namespace game
