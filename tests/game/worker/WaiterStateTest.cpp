/*
 * Runs a waiter that carries goods from a store to cars with open orders, on the kit's car site. A
 * test loads the store with a stock, may park ordering cars, then adds the waiter and steps the
 * world while reading its status, its agent's destination and its item stack. Together the tests
 * cover fetching up to capacity, waiting at an empty store, and one whole delivery round. The
 * store has to be loaded first, because the waiter's place and its data are taken from it.
 */
#include "game/worker/WaiterState.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/data/IntData.h"
#include "game/item/ItemObject.h"
#include "game/item/VerticalItemStack.h"
#include "game/points/StopPoint.h"
#include "testkit/AllocationCounter.h"
#include "tests/game/car/CarSiteKit.h"
#include "tests/game/worker/WorkerTestKit.h"

namespace game {
namespace {

using engine::Vec3;
using Status = WaiterState::Status;

constexpr double kFrame = engine::testing::TestWorld::kFrameTime;

// The kit's store sells soda at its out pad; its spaces lie at (4, 0, 6) and (8, 0, 6).
class WaiterStateTest : public testing::CarSiteTest {
protected:
    using Worker = testing::TestWorker<WaiterState>;

    void LoadStore(std::int32_t stock) {
        LoadSite({.withStore = true});
        ASSERT_NE(store->StoreData(), nullptr);
        store->StoreData()->Value = stock;
    }

    // A waiter of Capacity 3 standing at the store's out pad, serving both spaces.
    Worker AddWaiter() {
        // The lambda runs while the figure is still inactive, so the state has its agent, store,
        // stack and spaces before its first frame.
        return testing::AddWorker<WaiterState>(OutPad(), [&](Worker& worker) {
            WaiterState& state = *worker.state;
            state.Capacity = 3;
            state.Agent = worker.agent;
            state.Store = store;
            state.ItemStack = &engine::SceneObject::Create("Stack", &worker.root->GetNode())
                                   .AddComponent<VerticalItemStack>();
            state.CarAreas = {spaces[0], spaces[1]};
        });
    }

    Vec3 OutPad() const { return store->OutStopPoint->GetNode().Position(); }

    // Parks a car on `space` with an open order.
    CarController& ParkOrderingCar(CarArea& space) {
        CarController& car = TakeCar(Vec3(0.0f, 0.0f, -2.0f));
        // The order draw is set before the visit starts, so whether this car orders is not left to
        // chance.
        SeedNextOrderDraw(true);
        StartVisit(car, space);
        EXPECT_TRUE(RunUntil([&] { return car.GoWatchCinemaState->IsWatchingCinema(); }, 10.0));
        EXPECT_TRUE(car.HasOrder());
        return car;
    }

    // The game time of each take from the store during `seconds`.
    std::vector<double> TakeTimes(const Worker& waiter, double seconds) {
        std::vector<double> times;
        const double end = engine::Time::GameTime() + seconds;
        // Takes are found by comparing the stack's count after each frame with the highest count
        // seen so far. Two items in one frame give two equal times. A delivery lowers the count
        // without lowering `carried`, so this suits only spans in which the waiter hands nothing
        // over.
        std::int32_t carried = waiter.state->ItemStack->Count();
        while (engine::Time::GameTime() < end) {
            world.Step();
            for (; carried < waiter.state->ItemStack->Count(); ++carried)
                times.push_back(engine::Time::GameTime());
        }
        return times;
    }
};

TEST_F(WaiterStateTest, FetchesUpToItsCapacityHalfASecondApartAndWaitsAtTheStore) {
    LoadStore(10);
    Worker waiter = AddWaiter();
    // With no car ordering, three takes half a second apart fit well inside 4 s, and the rest of
    // the span would show a fourth take. The store ends at 10 - 3 = 7.
    const std::vector<double> times = TakeTimes(waiter, 4.0);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], WaiterState::kTakeItemDelay, 2 * kFrame);
    EXPECT_NEAR(times[2] - times[1], WaiterState::kTakeItemDelay, 2 * kFrame);
    EXPECT_EQ(store->StoreData()->Value, 7);
    EXPECT_EQ(waiter.state->CurrentStatus(), Status::TakeStoreItems);
    EXPECT_TRUE(waiter.agent->IsArrived());
    for (const ItemObject* item : waiter.state->ItemStack->Items())
        EXPECT_EQ(item->ItemType, store->OutItem);

    // Waiting at the store with a full column costs nothing per frame.
    engine::testing::AllocationCounter::Start();
    world.Step(60);
    EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0);
}

TEST_F(WaiterStateTest, AnEmptyStoreGivesNothingAndTheWaiterNeverLeaves) {
    LoadStore(0);
    // The open order gives the waiter a reason to leave, so its staying at the pad comes from its
    // empty hands and not from a lack of work.
    ParkOrderingCar(*spaces[0]);
    Worker waiter = AddWaiter();
    world.Run(3.0);
    EXPECT_EQ(waiter.state->ItemStack->Count(), 0);
    EXPECT_EQ(waiter.state->CurrentStatus(), Status::TakeStoreItems);
    EXPECT_EQ(waiter.agent->Destination(), OutPad());
    EXPECT_TRUE(waiter.agent->IsArrived());
}

TEST_F(WaiterStateTest, ServesTheFirstListedSpaceFirstAndGoesBackToTheStore) {
    LoadStore(10);
    // The second space's order is the older one.
    CarController& second = ParkOrderingCar(*spaces[1]);
    CarController& first = ParkOrderingCar(*spaces[0]);
    Worker waiter = AddWaiter();
    ASSERT_TRUE(
        RunUntil([&] { return waiter.state->CurrentStatus() == Status::DeliveryItem; }, 2.0));
    EXPECT_EQ(waiter.state->CurrentCar(), &first);
    EXPECT_EQ(waiter.agent->Destination(), spaces[0]->OrderPoint->Position());
    EXPECT_EQ(waiter.state->ItemStack->Count(), 1) << "it leaves with the first item";

    ASSERT_TRUE(RunUntil([&] { return !first.HasOrder(); }, 5.0));
    // The waiter set out with one item, so it can serve only one car and has to go back to the
    // store before the second.
    EXPECT_TRUE(second.HasOrder());
    EXPECT_EQ(first.OrderItemObject()->ItemType, store->OutItem);
    EXPECT_EQ(waiter.state->CurrentStatus(), Status::TakeStoreItems);
    EXPECT_EQ(waiter.agent->Destination(), OutPad());
}

}  // namespace
}  // namespace game
