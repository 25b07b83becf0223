// The customer road on the real scene "Game", headless: a test fill stands in for whoever works
// the box office's ticket point.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "content/scenes/GameScene.h"
#include "content/scenes/SceneCatalog.h"
#include "content/scenes/SimSummary.h"
#include "content/site/RoadBuilder.h"
#include "content/wiring/CarTemplates.h"
#include "content/wiring/CustomerRoadBuilder.h"
#include "content/wiring/RoadBalance.h"
#include "content/wiring/RoadStats.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "corelib/save/SaveStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/GameDataController.h"
#include "game/data/IntData.h"
#include "game/data/ItemType.h"
#include "game/data/WorldData.h"
#include "game/item/ItemStackGrid.h"
#include "game/points/TimeProggressPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/store/CarWashController.h"
#include "game/unlock/UnlockableObject.h"
#include "game/world/GameController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/BuildEverything.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

// Gives each test a freshly loaded scene that has already run for a moment, and drives the ticket
// point by hand. The members are built before the constructor's body runs, so the services and the
// world exist when the scene loads.
class CustomerRoadTest : public ::testing::Test {
protected:
    CustomerRoadTest() {
        // The scenes are registered first, so that index 0 has something to load.
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
        world.Run(1.6);
    }

    // Runs `seconds`, filling the ticket point whenever it is open.
    void RunFillingTicketPoint(double seconds) {
        game::CarBoxOffice* office = game::CarBoxOffice::GetCarBoxOffice("Box Office");
        // On failure this leaves only the helper, not the test that called it, which goes on with
        // its next line.
        ASSERT_NE(office, nullptr);
        game::TimeProggressPoint* ticket = office->TimeProggressPoint;
        ASSERT_NE(ticket, nullptr);
        // Takes one step as a sixtieth of a second: 60 seconds make 3600 frames.
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            // Asked anew each frame, as the point opens and closes while the scene runs. The
            // amount per frame is 4/60, which adds up to 4 for each second the point stays open.
            if (ticket->IsAvailable)
                ticket->Fill(1.0f / 60.0f * 4.0f, false);
            world.Step();
        }
    }

    // Sums the counts held in the grids' data, leaving out the start money, which no car pays.
    // Callers compare two readings, so whatever lay on the piles beforehand cancels out.
    static std::int64_t MoneyOnCarGrids() {
        std::int64_t total = 0;
        for (const auto& [key, grid] : game::ItemStackGrid::ItemStackGrids()) {
            if (key != "Start Money")
                total += grid->Data().ItemCount;
        }
        return total;
    }

    // Declared before the world, so it is built first and destroyed last.
    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
};

TEST_F(CustomerRoadTest, TheSceneHoldsTheRoadsLogicAtItsPlaces) {
    const game::CarBoxOffice* office = game::CarBoxOffice::GetCarBoxOffice("Box Office");
    ASSERT_NE(office, nullptr);
    EXPECT_NE(office->ItemStackGrid, nullptr);
    ASSERT_NE(office->CarQueue, nullptr);
    EXPECT_EQ(office->CarQueue->Points().size(), 6u);
    const game::CinemaArea* area = game::CinemaArea::GetCinemaArea("Cinema Area 1");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->CarAreas.size(), 6u);
    // Compared with the balance and not with a fixed number, so a change of price does not break
    // the test.
    EXPECT_EQ(area->TicketPrice, RoadBalance::Current().TicketPrice);
    EXPECT_EQ(area->Stores.size(), 1u);
    for (const game::CarArea* space : area->CarAreas) {
        EXPECT_NE(space->UnlockableObject, nullptr);
        EXPECT_NE(space->ItemStackGrid, nullptr);
        EXPECT_NE(space->ClearableArea, nullptr);
    }
    for (const char* pool :
         {"Car Pool", "Man Customer Pool", "Woman Customer Pool", "Litter Pool"}) {
        EXPECT_NE(engine::SceneObject::Find(pool), nullptr) << pool;
    }
    ASSERT_NE(RoadStats::Instance(), nullptr);
}

TEST_F(CustomerRoadTest, ACarIsSoldATicketWatchesTipsAndLeavesWithTheMoneyAccountedFor) {
    // The bag and the piles are both read before any ticket is sold, as the money check at the end
    // works on differences.
    const std::int64_t bagBefore =
        game::GameDataController::Instance()->Data().BagData.FindItem("money")->ItemCount();
    const std::int64_t gridsBefore = MoneyOnCarGrids();
    // A new game's first mission litters the first space; it is cleared as the avatar would.
    game::CinemaArea::GetCinemaArea("Cinema Area 1")->CarAreas.front()->ClearableArea->Clear();

    RunFillingTicketPoint(60.0);

    // How far the cars get in a minute is held only to lower bounds, while the money has to match
    // exactly. Tickets and tips are counted apart because a car that has bought a ticket may not
    // have left yet when the run ends.
    const RoadStats::Counts& counts = RoadStats::Instance()->Totals();
    EXPECT_GE(counts.carsSpawned, 2);
    EXPECT_GE(counts.ticketsSold, 1);
    EXPECT_GE(counts.carsLeft, 1);
    EXPECT_EQ(counts.carsWashed, 0) << "the car wash is not built";
    EXPECT_EQ(counts.snacksDelivered, 0) << "nobody carries snacks";
    // A ticket is 5, a tip at least 5.
    EXPECT_GE(counts.moneyPaidByCars, counts.ticketsSold * RoadBalance::Current().TicketPrice +
                                          counts.carsLeft * (RoadBalance::Current().TipCount / 2));
    // Nobody took money off the piles: all of it lies on them (or flies there).
    const std::int64_t bag =
        game::GameDataController::Instance()->Data().BagData.FindItem("money")->ItemCount();
    EXPECT_EQ(bag, bagBefore);
    EXPECT_EQ(MoneyOnCarGrids() - gridsBefore, counts.moneyPaidByCars);

    // Collected with no step in between, so its figures must equal the counters exactly.
    const nlohmann::ordered_json summary = SimSummary::Collect(60.0);
    EXPECT_EQ(summary["ticketsSold"], counts.ticketsSold);
    EXPECT_EQ(summary["carsLeft"], counts.carsLeft);
    EXPECT_EQ(summary["moneyPaidByCars"], counts.moneyPaidByCars);
}

// The arm lies across the lane while no car is at it, stands over the roof of the car it lets in
// for as long as any of that car is under it, and lies down again once the car has gone.
TEST_F(CustomerRoadTest, TheBarrierLiftsOverTheCarItLetsInAndFallsBehindIt) {
    game::CinemaArea::GetCinemaArea("Cinema Area 1")->CarAreas.front()->ClearableArea->Clear();
    game::CarBoxOffice* office = game::CarBoxOffice::GetCarBoxOffice("Box Office");
    ASSERT_NE(office, nullptr);
    const engine::Node* arm = office->Object().GetNode().Find(RoadBuilder::kBarrierArmPath);
    // A missing arm gives a null bar as well, so the one assertion below covers both.
    const engine::Node* bar = arm ? arm->Find("Bar") : nullptr;
    ASSERT_NE(bar, nullptr);
    // The arm's place along z marks where the lane is crossed; the bar's height tells how far the
    // arm is raised.
    const float across = arm->Position().z;
    const auto barHeight = [bar] { return bar->Position().y; };
    // Kept as the resting height that the bar must come back to at the end.
    const float down = barHeight();
    EXPECT_LT(down, CarTemplates::kHeight) << "the arm starts across the lane";

    const game::CarController* car = nullptr;
    int framesUnder = 0;
    // Starts above any height the bar can reach, so the first frame under the arm replaces it.
    float lowestOverCar = 1e9f;
    const int frames = 60 * 60;
    // Declared outside the loop: reaching the full 3600 frames means that the car never got past,
    // while an early break leaves a smaller number.
    int frame = 0;
    for (; frame < frames; ++frame) {
        if (office->TimeProggressPoint->IsAvailable)
            office->TimeProggressPoint->Fill(1.0f / 60.0f * 4.0f, false);
        world.Step();
        // Picks the car at the head of the queue once the office is open, and keeps following that
        // one after the queue moves up. An empty head, or one that is not a car, gives null and is
        // tried again next frame.
        if (!car && office->CurrentState() == game::CarBoxOffice::State::Open)
            car = dynamic_cast<const game::CarController*>(
                office->CarQueue->Points().front().QueueObject.Get());
        if (!car)
            continue;
        // Negative while the car is still approaching and positive once its middle is past the
        // arm.
        const float behind = car->Object().GetNode().Position().z - across;
        // The car is under the arm while its middle is within half a length on either side. At
        // half a length or more beyond it the loop ends; at the same distance before it neither
        // branch applies and the car is still on its way.
        if (std::abs(behind) < CarTemplates::kLength / 2.0f) {
            ++framesUnder;
            lowestOverCar = std::min(lowestOverCar, barHeight());
        } else if (behind > 0.0f) {
            break;
        }
    }
    // Checked before the frame count, so that a run without a sale is not reported as a car that
    // got stuck.
    ASSERT_NE(car, nullptr) << "no ticket was sold";
    ASSERT_LT(frame, frames) << "the car never passed the barrier";
    // Without a single frame under the arm the lowest height would keep its huge starting value,
    // and the next check would pass without having measured anything.
    EXPECT_GT(framesUnder, 0);
    EXPECT_GT(lowestOverCar, CarTemplates::kHeight + 0.5f);
    world.Run(2.0);
    EXPECT_NEAR(barHeight(), down, 1e-3f);
}

TEST_F(CustomerRoadTest, ABuiltCarWashWithSoapWashesCarsOnTheirWayOut) {
    game::testing::BuildEverything(world);
    game::CarWashController* wash = game::CarWashController::Instance();
    ASSERT_NE(wash, nullptr);
    ASSERT_TRUE(wash->IsAvailable());
    EXPECT_EQ(wash->CurrentStatus(), game::CarWashController::Status::WaitCarQueue)
        << "building it starts its service";
    ASSERT_NE(wash->Data(), nullptr);
    // Set after everything is built and before cars are let in. Two units allow exactly two
    // washes, so the run must end with no soap left and the price of two washes on the pile,
    // however many more cars drive by.
    wash->Data()->Value = 2;

    RunFillingTicketPoint(90.0);

    const RoadStats::Counts& counts = RoadStats::Instance()->Totals();
    EXPECT_EQ(counts.carsWashed, 2) << "one unit of soap a car";
    EXPECT_EQ(wash->Data()->Value, 0);
    EXPECT_EQ(wash->ItemGrid->Data().ItemCount, 2 * game::CarWashController::kWashPrice);
}

// Does without the fixture, whose constructor loads the scene at once: here the save must be
// written before the load to be picked up.
TEST(CustomerRoadRestartTest, ACarWashBuiltInTheSaveServesFromTheStart) {
    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    game::WorldData saved;
    // Level 1 stands for a car wash already built, and the value under the same key is its soap.
    saved.GetUnlockPointData("Car Wash").LevelIndex = 1;
    saved.GetIntValueData("Car Wash").Value = 3;
    corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
    SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);
    world.Run(1.6);

    game::CarWashController* wash = game::CarWashController::Instance();
    ASSERT_NE(wash, nullptr);
    EXPECT_TRUE(wash->IsAvailable());
    EXPECT_EQ(wash->CurrentStatus(), game::CarWashController::Status::WaitCarQueue);
    ASSERT_NE(wash->Data(), nullptr);
    EXPECT_EQ(wash->Data()->Value, 3) << "the saved soap";
}

TEST_F(CustomerRoadTest, EveryMoneyPileFilledUpTakesPiecesTheItemPoolStartedWith) {
    corelib::SceneObjectPool::Pool* money =
        game::GameController::Instance()->itemPool->GetPool(game::ItemType::kMoney);
    ASSERT_NE(money, nullptr);
    // Copied before building and filling, so that a piece made during either step shows up as a
    // difference.
    const std::int32_t copies = money->InstanceCount;
    game::testing::BuildEverything(world);
    int slots = 0;
    for (const auto& [key, grid] : game::ItemStackGrid::ItemStackGrids()) {
        // Asks each grid for as many as it has slots, the most pieces the piles can show at one
        // time.
        grid->Create(grid->SlotCount(), grid->SlotCount());
        slots += grid->SlotCount();
    }
    // Nine piles of at least 30 slots make 270: one each for the box office, the car wash and the
    // start money, and six for the spaces. This keeps the pool check from passing on just a few
    // small piles.
    EXPECT_GE(slots, 9 * 30) << "the box office, the car wash, six spaces and the start money";
    EXPECT_EQ(money->InstanceCount, copies) << "the pool made pieces in play";
    // An unchanged count would also hold for a pool emptied to its last piece, so some must still
    // be in store.
    EXPECT_GT(money->StoredCount(), 0) << "loose pieces are left for flights";
}

}  // namespace
}  // namespace content
