// Each mission kind's completion rule on the scene "Game": what it switches on and points at
// when it starts, what it waits for, and what it cleans up.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/GameCamera.h"
#include "game/car/CarController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/IntData.h"
#include "game/data/ItemStackGridData.h"
#include "game/data/UnlockPointData.h"
#include "game/item/ItemSourcePoint.h"
#include "game/item/ItemStackGrid.h"
#include "game/item/VerticalItemStack.h"
#include "game/mission/ClearCarAreaMission.h"
#include "game/mission/CollectItemGridMission.h"
#include "game/mission/SellTicketMission.h"
#include "game/mission/StorangeMission.h"
#include "game/mission/StoreMission.h"
#include "game/mission/UnlockPointsMission.h"
#include "game/points/StopPoint.h"
#include "game/points/TimeProggressPoint.h"
#include "game/store/CarWashController.h"
#include "game/store/StoreController.h"
#include "game/unlock/UnlockPoint.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"
#include "tests/game/mission/MissionSite.h"
#include "testkit/AllocationCounter.h"

namespace game::testing {
namespace {

class MissionKindsTest : public MissionSite {
protected:
    static UnlockPoint& Point(const std::string& key) {
        // The key has to name an existing point of this type, because the result of the cast is
        // dereferenced straight away.
        return *dynamic_cast<UnlockPoint*>(WorldController::Instance()->GetUnlockPoint(key));
    }
    // A piece of `item` flies into the avatar's column.
    static void HandToAvatar(const char* item) {
        CharacterController& avatar = *CharacterController::Instance();
        GameController::Instance()->SendItem(avatar.GetNode().Position(), *avatar.VerticalItemStack,
                                             item, 1, 1);
    }
    // Sends the whole remaining price in one go, from the point's own position. The payment takes
    // effect only as frames pass, so callers run the world until the point is processing.
    static void Pay(UnlockPoint& point) {
        GameController::Instance()->SendItem(point.GetNode().Position(), point, "money",
                                             point.RemainingPrice(), 1);
    }
};

TEST_F(MissionKindsTest, TheClearMissionLittersTheFirstSpaceAndEndsWhenItIsClean) {
    Load();
    ClearableArea& litter =
        *CinemaArea::GetCinemaArea("Cinema Area 1")->CarAreas.front()->ClearableArea;
    // The space must start clean, otherwise the dirt found after the start would not prove that
    // the mission made it.
    ASSERT_FALSE(litter.IsDirty());
    StartOne(std::make_unique<ClearCarAreaMission>());
    EXPECT_TRUE(litter.IsDirty()) << "there is something to clear";
    EXPECT_EQ(ArrowTarget(), &litter.GetNode());
    EXPECT_EQ(Arrows().front()->Offset(), ClearCarAreaMission::kArrowOffset);
    world.Step(30);
    // Thirty frames with the litter still there must not complete the mission.
    EXPECT_EQ(Index(), 0);

    litter.Clear();
    // StartOne builds a chain of one mission, so index 1 is already past its end. The other
    // single-mission tests here rely on the same thing.
    ASSERT_TRUE(RunUntil([] { return Index() == 1; }, 5.0));
    EXPECT_TRUE(Arrows().empty()) << "the arrow goes with the mission";
    EXPECT_EQ(Chain().CurrentMission(), nullptr) << "the chain is done";
}

TEST_F(MissionKindsTest, TheGridMissionEndsWhenItsGridIsEmptyAtOnceForAnEmptyOne) {
    Load();
    ItemStackGrid& empty = *ItemStackGrid::GetItemStackGrid("Box Office Money");
    ItemStackGrid& full = *ItemStackGrid::GetItemStackGrid("Start Money");
    // The two grids must differ at the start: the empty one completes its mission unaided, the
    // full one has to hold its mission open.
    ASSERT_EQ(empty.Data().ItemCount, 0);
    ASSERT_GT(full.Data().ItemCount, 0);
    std::vector<std::unique_ptr<WorldMissionType>> missions;
    for (const char* key : {"Box Office Money", "Start Money"}) {
        auto mission = std::make_unique<CollectItemGridMission>();
        mission->Key = key;
        // StartChain leaves this flag as it finds it, unlike StartOne, so the camera flight is
        // turned off here for each mission.
        mission->EnableFocus = false;
        missions.push_back(std::move(mission));
    }
    StartChain(std::move(missions));
    // Starting does not check for completion: the arrow already points at the empty grid, and only
    // the next frame moves the chain on.
    EXPECT_EQ(ArrowTarget(), &empty.GetNode());

    world.Step();
    EXPECT_EQ(Index(), 1) << "the empty grid's mission is complete in its first frame";
    EXPECT_EQ(ArrowTarget(), &full.GetNode()) << "and the next one points at its grid";
    world.Step(30);
    EXPECT_EQ(Index(), 1) << "money still lies there";
    // Writing the count directly replaces the pick-up. The mission reads the grid's data every
    // frame, so one step is enough.
    full.Data().ItemCount = 0;
    world.Step();
    EXPECT_EQ(Index(), 2);
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(MissionKindsTest, TheFirstSaleFollowsTheCarThroughAFiveSecondFilmAndRestoresItsLength) {
    Load();
    CinemaArea& area = *CinemaArea::GetCinemaArea("Cinema Area 1");
    // Read before the mission starts, since starting overwrites it. The check below makes sure the
    // two lengths differ, without which the final comparison would prove nothing.
    const float sceneDuration = area.MovieDuration;
    ASSERT_NE(sceneDuration, SellTicketMission::kMovieDuration);
    auto owned = std::make_unique<SellTicketMission>();
    owned->BoxOfficeName = "Box Office";
    SellTicketMission& mission = StartOne(std::move(owned));
    TimeProggressPoint& ticket = *CarBoxOffice::GetCarBoxOffice("Box Office")->TimeProggressPoint;
    EXPECT_EQ(ArrowTarget(), &ticket.GetNode());
    EXPECT_EQ(area.MovieDuration, SellTicketMission::kMovieDuration);

    // Every state the mission passes through, with what holds in it.
    std::vector<SellTicketMission::State> states{mission.CurrentState()};
    // The three flags are combined with &= on every poll, so a single bad frame leaves them false.
    // They would also stay true if the film state never came, which the comparison of `states`
    // rules out.
    bool filmShortWhileWatched = true;
    bool avatarHeldWhileWatched = true;
    bool focusPointWhileWatched = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Plays the part of the avatar selling tickets: whenever the point is open it is
            // filled a little more, which keeps the sale moving.
            if (ticket.IsAvailable)
                ticket.Fill(0.1f, false);
            // Leaves before recording, so the state of the mission after its completion does not
            // enter the list.
            if (Index() == 1)
                return true;
            // Only changes are recorded, so a state that lasts many frames gives one entry, while
            // a return to an earlier state would add another and fail the comparison.
            if (mission.CurrentState() != states.back())
                states.push_back(mission.CurrentState());
            if (mission.CurrentState() == SellTicketMission::State::WaitMovie) {
                filmShortWhileWatched &= area.MovieDuration == SellTicketMission::kMovieDuration;
                avatarHeldWhileWatched &= IsAvatarHeld();
                focusPointWhileWatched &= engine::SceneObject::Find(
                                              SellTicketMission::kFocusCinemaPointName) != nullptr;
            }
            return false;
        },
        90.0));
    using State = SellTicketMission::State;
    // The full list is compared, so a skipped, repeated or misplaced state fails the test.
    EXPECT_EQ(states, (std::vector<State>{State::WaitCar, State::WaitCarMove,
                                          State::ArriwedCarArea, State::WaitMovie}));
    EXPECT_TRUE(filmShortWhileWatched);
    EXPECT_TRUE(avatarHeldWhileWatched);
    EXPECT_TRUE(focusPointWhileWatched);
    EXPECT_EQ(area.MovieDuration, sceneDuration) << "the scene's film length is back";
    EXPECT_FALSE(IsAvatarHeld());
    // The temporary focus object was found by this name during the film, and it must be gone once
    // the mission ends.
    EXPECT_EQ(engine::SceneObject::Find(SellTicketMission::kFocusCinemaPointName), nullptr);
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(GameCamera::Instance()->Target.Get(), &CharacterController::Instance()->Object())
        << "the camera follows the avatar again";
}

TEST_F(MissionKindsTest, TheStoreMissionEmptiesTheStoreThenLeadsFromStorageToInToOut) {
    WorldData saved = SavedWorld();
    // The store is built and holds 6 goods in the save. Both are set before Load, which writes the
    // record the scene is built from.
    saved.GetUnlockPointData("Store 1").LevelIndex = 1;
    saved.GetIntValueData("Store 1").Value = 6;
    Load(saved);
    auto owned = std::make_unique<StoreMission>();
    owned->StorePath = "Store 1";
    StoreMission& mission = StartOne(std::move(owned));
    StoreController& store =
        *WorldController::Instance()->GetNode().Find("Store 1")->Object().GetComponent<
            StoreController>();
    EXPECT_EQ(store.StoreData()->Value, 0) << "emptied, although it held goods";
    EXPECT_EQ(ArrowTarget(), &store.Storage->GetNode());

    // Having the goods in the avatar's column is what moves the arrow on from the storage; the
    // store's stock is still 0 at this point.
    HandToAvatar("corn");
    ASSERT_TRUE(RunUntil([&] { return ArrowTarget() == &store.InStopPoint->GetNode(); }, 3.0));
    EXPECT_EQ(mission.CurrentStatus(), StoreMission::Status::FillStoreItems);
    // Stock is written directly in place of a delivery. It goes 6, 0, 2, 0 over the test, and only
    // the last zero completes the mission, because the taking stage has been reached by then.
    store.StoreData()->Value = 2;
    world.Step();
    EXPECT_EQ(ArrowTarget(), &store.OutStopPoint->GetNode());
    EXPECT_EQ(mission.CurrentStatus(), StoreMission::Status::TakeStoreItems);
    store.StoreData()->Value = 0;
    world.Step();
    EXPECT_EQ(Index(), 1);
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(MissionKindsTest, TheSupplyMissionLeadsFromTheSourceToThePadUntilTheStationHasStock) {
    WorldData saved = SavedWorld();
    saved.GetUnlockPointData("Car Wash").LevelIndex = 1;
    // A station that already has stock would meet the goal at once, so the mission has to empty it
    // when it starts.
    saved.GetIntValueData("Car Wash").Value = 3;
    Load(saved);
    auto owned = std::make_unique<StorangeMission>();
    owned->Path = "Car Wash";
    StorangeMission& mission = StartOne(std::move(owned));
    CarWashController& wash = *CarWashController::Instance();
    EXPECT_EQ(wash.Data()->Value, 0);
    EXPECT_EQ(ArrowTarget(), &wash.ItemSourcePoint()->GetNode());

    HandToAvatar("corn");
    // Sixty frames give the corn time to arrive, so the unchanged status means that it was
    // ignored, not that it was still on its way.
    world.Step(60);
    EXPECT_EQ(mission.CurrentStatus(), StorangeMission::Status::TakeStorageItems)
        << "corn is not the station's supply";
    HandToAvatar("soap");
    ASSERT_TRUE(RunUntil([&] { return ArrowTarget() == &wash.InStopPoint()->GetNode(); }, 3.0));
    // Carrying soap only moves the arrow. With the stock still at 0 the mission must stay open.
    world.Step(30);
    EXPECT_EQ(Index(), 0);
    // One unit is enough: the mission ends on any stock, not on a full station.
    wash.Data()->Value = 1;
    world.Step();
    EXPECT_EQ(Index(), 1);
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(MissionKindsTest, APointsMissionWaitsForEveryShowTheLevelUpWindowAndTheStars) {
    Load();
    auto owned = std::make_unique<UnlockPointsMission>();
    owned->UnlockPointInfos = {{.Key = "Space 1.2", .TargetLevel = 1},
                               {.Key = "Space 1.3", .TargetLevel = 1}};
    StartOne(std::move(owned));
    UnlockPoint& first = Point("Space 1.2");
    UnlockPoint& second = Point("Space 1.3");
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // An assertion, not an expectation, because the next lines index both arrows. Their order
    // follows the order of the infos.
    ASSERT_EQ(Arrows().size(), 2u);
    EXPECT_EQ(Arrows()[0]->Target(), &first.GetNode());
    EXPECT_EQ(Arrows()[1]->Target(), &second.GetNode());

    Pay(first);
    ASSERT_TRUE(RunUntil([&] { return first.IsProcessing(); }, 3.0));
    // The mission sees that the show has begun only in its own update, so it needs a frame before
    // the arrow is counted.
    world.Step();
    ASSERT_EQ(Arrows().size(), 1u) << "the first arrow goes when its show starts";
    EXPECT_EQ(Arrows()[0]->Target(), &second.GetNode());
    ASSERT_TRUE(RunUntil([&] { return !first.IsProcessing(); }, 20.0));
    world.Step(10);
    EXPECT_EQ(Index(), 0) << "the second point is not paid";

    Pay(second);
    ASSERT_TRUE(RunUntil([&] { return second.IsProcessing(); }, 3.0));
    GameController& game = *GameController::Instance();
    // Both values are written on each poll before the show is tested, so they are certain to be
    // set when the loop ends. Setting them afterwards could be too late, as the mission may
    // complete in the frame the show finishes.
    ASSERT_TRUE(RunUntil(
        [&] {
            // An open level-up window and a star award in flight, from before the show ends.
            game.SetHasLevelUp(1);
            game.SetHasStarRewards(1);
            return !second.IsProcessing();
        },
        20.0));
    world.Step(10);
    EXPECT_EQ(Index(), 0) << "a level-up window is open";
    // The two holds are released one at a time, which shows that each of them blocks completion by
    // itself.
    game.SetHasLevelUp(0);
    world.Step(10);
    EXPECT_EQ(Index(), 0) << "stars are still flying";
    game.SetHasStarRewards(0);
    world.Step();
    EXPECT_EQ(Index(), 1);
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(MissionKindsTest, APointsMissionWhosePointsAreAtTheirTargetsSwitchesNothingOn) {
    Load();
    // Set before the mission starts. With every target already reached, this window is the only
    // thing that keeps the mission open long enough to look at it.
    GameController::Instance()->SetHasLevelUp(1);
    auto owned = std::make_unique<UnlockPointsMission>();
    // SavedWorld stores level 1 for this space, so a target of 1 is met from the beginning.
    owned->UnlockPointInfos = {{.Key = "Space 1.1", .TargetLevel = 1}};
    UnlockPointsMission& mission = StartOne(std::move(owned));
    EXPECT_FALSE(Point("Space 1.1").IsActive());
    EXPECT_TRUE(Arrows().empty());
    EXPECT_TRUE(mission.FocusObjects().empty());
    world.Step(10);
    EXPECT_EQ(Index(), 0) << "a level-up window is open";
    GameController::Instance()->SetHasLevelUp(0);
    world.Step();
    EXPECT_EQ(Index(), 1);
}

// Missions update every frame: once started, none allocates while it waits.
TEST_F(MissionKindsTest, AWaitingMissionsUpdateAllocatesNothing) {
    WorldData saved = SavedWorld();
    for (const char* built : {"Store 1", "Car Wash"})
        saved.GetUnlockPointData(built).LevelIndex = 1;
    Load(saved);
    std::vector<std::unique_ptr<WorldMissionType>> kinds;
    kinds.push_back(std::make_unique<ClearCarAreaMission>());
    auto grid = std::make_unique<CollectItemGridMission>();
    grid->Key = "Start Money";
    kinds.push_back(std::move(grid));
    auto sale = std::make_unique<SellTicketMission>();
    sale->BoxOfficeName = "Box Office";
    kinds.push_back(std::move(sale));
    auto store = std::make_unique<StoreMission>();
    store->StorePath = "Store 1";
    kinds.push_back(std::move(store));
    auto supply = std::make_unique<StorangeMission>();
    supply->Path = "Car Wash";
    kinds.push_back(std::move(supply));
    auto points = std::make_unique<UnlockPointsMission>();
    // This space is not among the built places in the save, so the mission has an unpaid point to
    // wait for.
    points->UnlockPointInfos = {{.Key = "Space 1.2", .TargetLevel = 1}};
    kinds.push_back(std::move(points));
    for (std::unique_ptr<WorldMissionType>& kind : kinds) {
        // Starting a kind replaces the whole chain and destroys the mission of the previous pass,
        // so the reference is good for this pass only.
        WorldMissionType& mission = StartOne(std::move(kind));
        SCOPED_TRACE(mission.KindName());
        // A mission that cannot find its objects would have nothing to wait for, and a count of
        // zero would then say little.
        ASSERT_TRUE(mission.Missing().empty()) << mission.Missing();
        // Two frames let the one-time work of starting finish before counting begins.
        world.Step(2);
        engine::testing::AllocationCounter::Start();
        for (int frame = 0; frame < 60; ++frame) {
            // Called directly instead of stepping the world, so allocations by other components
            // are not counted.
            mission.OnUpdate();
            EXPECT_FALSE(mission.IsCompleted());
        }
        EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0);
    }
}

}  // namespace
}  // namespace game::testing
