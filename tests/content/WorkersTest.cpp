// The workers on the real scene "Game", headless: each waits behind a switched-off unlock point
// of three levels, is built from the save at the level stored there, and works at that level's
// speed; hired, the cleaner reaches every space and the waiter the store from the hut's yard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/GameScene.h"
#include "content/scenes/SceneCatalog.h"
#include "content/tables/Balance.h"
#include "corelib/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterSimpleAgent.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/WorldData.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/worker/CleanerState.h"
#include "game/worker/TimeProggressWorker.h"
#include "game/worker/WaiterState.h"
#include "game/world/WorldController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

// These strings are the keys of the unlock points, in the save and in the world alike: LoadGame
// stores a level under them and Point() looks them up, so a key renamed in the scene has to change
// here too.
constexpr const char* kWorkers[] = {"Cleaner 1", "Waiter 1", "Cashier"};

class WorkersTest : public ::testing::Test {
protected:
    // Loads "Game" in a fresh run from a save in which every listed point has `level` levels
    // paid.
    void LoadGame(const std::vector<std::string>& built, int level) {
        // The old run has to be gone before the new one is built. With the assignment alone,
        // make_unique would construct the second set of services and the second world while the
        // first still existed.
        run.reset();
        run = std::make_unique<Run>();
        game::WorldData saved;
        // The level is a count of levels paid: 1 is just hired and 3 is the top level. An empty
        // list leaves the save without a paid point, which is how a new game is set up.
        for (const std::string& key : built) saved.GetUnlockPointData(key).LevelIndex = level;
        // The save is written after the services exist and before the scene loads, because the
        // workers are built from it during the load.
        corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
        // Gives the scene time to start and to build what the save has paid for, so that the tests
        // look at a settled world.
        run->world.Run(1.6);
    }

    // Needs a loaded game, as it goes through the WorldController instance. The result is null
    // when the key is unknown or its point is of a type other than UnlockPoint, so callers check
    // it.
    static game::UnlockPoint* Point(const char* key) {
        return dynamic_cast<game::UnlockPoint*>(
            game::WorldController::Instance()->GetUnlockPoint(key));
    }
    // What the point of `key` builds: the worker's root.
    template <class T>
    static T* Worker(const char* key) {
        // A missing point, a point without an unlockable object and a worker without a T below its
        // root all end as null. Tests assert on the result before they read a member of it.
        game::UnlockPoint* point = Point(key);
        return point && point->UnlockableObject
                   ? point->UnlockableObject->GetComponentInChildren<T>(true)
                   : nullptr;
    }

    // The run is empty until LoadGame has made it, so this must not be called before.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return run->world.RunUntil(done, seconds);
    }

    // Services and runtime, torn down in this order.
    struct Run {
        // Declared ahead of the world, so it is constructed first and destroyed last: the objects
        // of the world can still reach the services while they are torn down.
        game::testing::ScopedServices services;
        engine::testing::TestWorld world{false};
    };
    // Pointers obtained from Point() or Worker() belong to this run and dangle after the next
    // LoadGame.
    std::unique_ptr<Run> run;
};

TEST_F(WorkersTest, ANewGameHasEveryWorkerHiddenBehindASwitchedOffPointOfThreeLevels) {
    // The level has no effect here, as the list of points is empty.
    LoadGame({}, 0);
    const struct {
        const char* key;
        std::int32_t hirePrice;
    } cases[] = {{"Cleaner 1", 120}, {"Waiter 1", 160}, {"Cashier", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        game::UnlockPoint* point = Point(c.key);
        ASSERT_NE(point, nullptr);
        // The default and the state after the load are checked apart: the first is how the point
        // is set up, the second shows that starting the game has not switched it on.
        EXPECT_FALSE(point->DefaultActive);
        EXPECT_FALSE(point->IsActive());
        // Fatal on a mismatch, because the lines below index levels 0 to 2.
        ASSERT_EQ(point->Levels.size(), 3u);
        EXPECT_EQ(point->Levels[0].RequiredPrice, c.hirePrice);
        EXPECT_LT(point->Levels[0].RequiredPrice, point->Levels[1].RequiredPrice);
        EXPECT_LT(point->Levels[1].RequiredPrice, point->Levels[2].RequiredPrice);
        ASSERT_NE(point->UnlockableObject, nullptr);
        EXPECT_FALSE(point->UnlockableObject->Object().ActiveSelf()) << "not hired";
    }
}

TEST_F(WorkersTest, EachLevelSetsTheWorkersSpeedFromItsRowOfTheTable) {
    const Balance& balance = Balance::Current();
    // Each level is a new game from a new save, not an upgrade during play, so no pointer is
    // carried from one pass to the next.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        LoadGame({std::begin(kWorkers), std::end(kWorkers)}, level);
        // Levels count from 1 and table rows from 0: a save at level 3 reads row 2.
        const auto row = static_cast<size_t>(level - 1);
        for (const char* key : kWorkers) {
            ASSERT_NE(Point(key), nullptr) << key;
            EXPECT_TRUE(Point(key)->UnlockableObject->Object().ActiveSelf()) << key;
        }
        ASSERT_NE(Worker<game::CleanerState>("Cleaner 1"), nullptr);
        // Compared exactly, without a tolerance: the worker is expected to hold the value of the
        // table itself, not one computed from it.
        EXPECT_EQ(Worker<game::CleanerState>("Cleaner 1")->ClearSpeed, balance.Cleaner.Speeds[row]);
        ASSERT_NE(Worker<game::CharacterSimpleAgent>("Waiter 1"), nullptr);
        EXPECT_EQ(Worker<game::CharacterSimpleAgent>("Waiter 1")->MoveSpeed,
                  balance.Waiter.Speeds[row]);
        ASSERT_NE(Worker<game::TimeProggressWorker>("Cashier"), nullptr);
        EXPECT_EQ(Worker<game::TimeProggressWorker>("Cashier")->Duration,
                  balance.Cashier.Speeds[row]);
    }
    // The direction differs by worker. For the cleaner and the cashier a smaller number is the
    // better one, while the waiter's number is a walking speed and grows with the level.
    EXPECT_GT(balance.Cleaner.Speeds[0], balance.Cleaner.Speeds[2]) << "cleans faster";
    EXPECT_LT(balance.Waiter.Speeds[0], balance.Waiter.Speeds[2]) << "walks faster";
    EXPECT_GT(balance.Cashier.Speeds[0], balance.Cashier.Speeds[2]) << "sells faster";
}

TEST_F(WorkersTest, FromTheHutsYardTheCleanerReachesEverySpaceAndTheWaiterTheStore) {
    std::vector<std::string> built{"Cinema Area 1", "Store 1", "Cleaner 1", "Waiter 1"};
    // Adds the keys "Space 1.1" to "Space 1.6", so that all six spaces are built along with the
    // area, the store and the two workers.
    for (int space = 1; space <= 6; ++space) built.push_back("Space 1." + std::to_string(space));
    LoadGame(built, 1);
    const game::CinemaArea* area = game::CinemaArea::GetCinemaArea("Cinema Area 1");
    ASSERT_NE(area, nullptr);
    game::CleanerState* cleaner = Worker<game::CleanerState>("Cleaner 1");
    ASSERT_NE(cleaner, nullptr);
    EXPECT_EQ(cleaner->ClearableAreas.size(), area->CarAreas.size());
    // All spaces are made dirty at once, so the cleaner has to find a way to each of them; one
    // unreachable space keeps the wait below from ending.
    for (const game::CarArea* space : area->CarAreas) space->ClearableArea->SetDirty();

    const auto anyDirty = [area] {
        for (const game::CarArea* space : area->CarAreas) {
            if (space->ClearableArea->IsDirty())
                return true;
        }
        return false;
    };
    // Guards the wait that follows: with no spaces, or with none made dirty, it would succeed
    // without the cleaner having moved.
    ASSERT_TRUE(anyDirty());
    EXPECT_TRUE(RunUntil([&] { return !anyDirty(); }, 120.0)) << "every space cleared";
    auto* cleanerAgent = Worker<game::CharacterSimpleAgent>("Cleaner 1");
    EXPECT_TRUE(RunUntil([&] { return cleanerAgent->IsArrived(); }, 30.0)) << "back home";

    game::WaiterState* waiter = Worker<game::WaiterState>("Waiter 1");
    ASSERT_NE(waiter, nullptr);
    // The waiter needs no wait of its own, since it has been walking during the time given to the
    // cleaner.
    EXPECT_EQ(waiter->CurrentStatus(), game::WaiterState::Status::TakeStoreItems);
    EXPECT_TRUE(waiter->Agent->IsArrived()) << "at the store's out pad";
}

}  // namespace
}  // namespace content
