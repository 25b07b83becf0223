// The mission chain on the scene "Game": flights, the end of the chain, skipping a mission that
// cannot run, and resuming the stored mission after a restart.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corelib/save/SaveSchedule.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "game/camera/GameCamera.h"
#include "game/data/ItemStackGridData.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemStackGrid.h"
#include "game/mission/CollectItemGridMission.h"
#include "game/mission/UnlockPointsMission.h"
#include "game/unlock/UnlockPoint.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"
#include "tests/game/mission/MissionSite.h"

namespace game::testing {
namespace {

// Adds makers for the two mission kinds used here. They only fill in the fields; a mission runs
// once it has been handed to the chain and started.
class WorldMissionControllerTest : public MissionSite {
protected:
    static std::unique_ptr<CollectItemGridMission> Collect(const char* key) {
        auto mission = std::make_unique<CollectItemGridMission>();
        mission->Key = key;
        return mission;
    }
    static std::unique_ptr<UnlockPointsMission> Unlock(const char* key) {
        auto mission = std::make_unique<UnlockPointsMission>();
        // A target of level 1 asks for a single purchase, so a point that is already built would
        // count as done.
        mission->UnlockPointInfos = {{.Key = key, .TargetLevel = 1}};
        return mission;
    }
};

TEST_F(WorldMissionControllerTest, AStartingMissionFliesTheCameraOverItsTargetsOnceAtATime) {
    Load();
    CollectItemGridMission& mission = StartOne(Collect("Start Money"), true);
    // The mission reports its flight immediately, while the camera reports its own only some
    // frames later, hence the wait below.
    ASSERT_TRUE(mission.IsFocusing());
    EXPECT_TRUE(IsAvatarHeld()) << "the avatar waits for the flight";
    ASSERT_TRUE(RunUntil([] { return GameCamera::Instance()->IsFocusing(); }, 5.0));

    // Asks for another flight while the first is still under way. If the request were queued, the
    // avatar would still be held or the camera still flying when the mission's flight ends.
    GameController::Instance()->FocusCurrentMission();
    ASSERT_TRUE(RunUntil([&] { return !mission.IsFocusing(); }, 30.0));
    EXPECT_FALSE(IsAvatarHeld()) << "no second flight holds the avatar";
    EXPECT_FALSE(GameCamera::Instance()->IsFocusing()) << "and none flies on";
    EXPECT_EQ(GameCamera::Instance()->Target.Get(), &CharacterController::Instance()->Object());

    // The same call is accepted now that nothing is flying, so the earlier refusal was not
    // permanent.
    GameController::Instance()->FocusCurrentMission();
    EXPECT_TRUE(mission.IsFocusing()) << "after the flight the button flies again";
}

TEST_F(WorldMissionControllerTest, AStoredIndexAtTheChainsEndStartsNothing) {
    Load();
    // SavedWorld stores the number of missions as the index, one past the last, which counts as a
    // finished chain.
    EXPECT_TRUE(Chain().IsCompleted());
    EXPECT_EQ(Chain().CurrentMission(), nullptr);
    EXPECT_TRUE(Arrows().empty());
    // Without a current mission the request must do nothing: no flight starts and the avatar stays
    // free.
    GameController::Instance()->FocusCurrentMission();
    world.Step(10);
    EXPECT_FALSE(GameCamera::Instance()->IsFocusing());
    EXPECT_FALSE(IsAvatarHeld());
}

TEST_F(WorldMissionControllerTest, AMissionThatFindsNothingIsSkippedWithOneLineAndTheChainGoesOn) {
    Load();
    std::vector<std::unique_ptr<WorldMissionType>> missions;
    missions.push_back(Collect("Start Money"));
    missions.push_back(Unlock("No Such Point"));
    missions.push_back(Collect("Start Money"));
    // The request count keeps growing, so it is read just before the start and only the difference
    // is compared.
    const std::uint64_t saves = corelib::SaveSchedule::RequestCount();
    ::testing::internal::CaptureStderr();
    // Starts at index 1, the mission whose point does not exist. The chain moves on to index 2
    // within this call, with no frame stepped.
    StartChain(std::move(missions), 1);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings,
              "warning: mission 1 (UnlockPointsMission) is skipped: there is no unlock point "
              "\"No Such Point\"\n");
    EXPECT_EQ(Index(), 2);
    // Compared by address, because the first and third missions have the same key and could not be
    // told apart by their contents.
    EXPECT_EQ(Chain().CurrentMission(), Chain().missions[2].get());
    EXPECT_EQ(Chain().CompletedThisRun(), 0) << "a skipped mission is not completed";
    EXPECT_EQ(corelib::SaveSchedule::RequestCount(), saves + 1) << "the new index is saved";
}

TEST_F(WorldMissionControllerTest, TheChainResumesAfterARestartWithTheStoredMissionFromItsStart) {
    // The scene's own chain, stored at its grid mission: the office's pile is empty, so that
    // mission is complete at once and the next, the first space, runs.
    const std::size_t collect = 2;
    // Guards the index above: if the balance table is reordered, the test stops here instead of
    // failing somewhere less clear.
    ASSERT_EQ(content::Balance::Current().Missions.at(collect).Kind, "CollectItemGridMission");
    WorldData saved = SavedWorld();
    saved.MissionData.MissionIndex = static_cast<std::int32_t>(collect);
    // Taken before Load, because the mission completes during the frames that Load steps.
    const std::uint64_t saves = corelib::SaveSchedule::RequestCount();
    Load(saved);
    ASSERT_EQ(Index(), collect + 1);
    EXPECT_GT(corelib::SaveSchedule::RequestCount(), saves) << "the completion is saved at once";
    // One mission was completed in this session. The count is back at 0 after the reload below,
    // while the index is kept, so only the index belongs to the save.
    EXPECT_EQ(Chain().CompletedThisRun(), 1);
    auto* space = dynamic_cast<UnlockPoint*>(WorldController::Instance()->GetUnlockPoint("Space 1.2"));
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->IsActive());
    EXPECT_EQ(ArrowTarget(), &space->GetNode());

    // A restart: the scene is loaded again from the records its controllers wrote.
    engine::SceneManager::LoadScene(content::SceneCatalog::kGameScene);
    // The scene is loaded directly here because Load would first write `saved` over the record,
    // and the chain would begin again at index 2.
    world.Step(2);
    EXPECT_EQ(Index(), collect + 1) << "the stored index survives";
    EXPECT_EQ(Chain().CompletedThisRun(), 0);
    ASSERT_NE(Chain().CurrentMission(), nullptr);
    EXPECT_STREQ(Chain().CurrentMission()->KindName(), "UnlockPointsMission");
    // Looked up again, since the earlier pointer belongs to the scene that was unloaded.
    space = dynamic_cast<UnlockPoint*>(WorldController::Instance()->GetUnlockPoint("Space 1.2"));
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(ArrowTarget(), &space->GetNode()) << "the mission started again with its arrow";
}

// The start index for trying out a later mission is honoured in development mode only, and
// only for a game that has not begun the chain.
TEST_F(WorldMissionControllerTest, TheStartLevelAppliesInDevelopmentModeToAStoredZeroOnly) {
    struct Case {
        bool development;
        int stored;
        int wantIndex;
    };
    // The mode is shared by the whole program, so each pass puts the old value back before the
    // next one begins.
    const bool wasDevelopment = engine::Application::IsDevelopmentMode();
    Load();
    // With a start level of 2, a stored 0 becomes 2 in development mode and stays 0 outside it. A
    // stored 1 stays 1 even in development mode.
    for (const Case& c : {Case{true, 0, 2}, Case{false, 0, 0}, Case{true, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.development << " " << c.stored);
        engine::Application::SetDevelopmentMode(c.development);
        auto& chain = engine::SceneObject::Create("Tryout Chain")
                          .AddComponent<WorldMissionController>();
        chain.StartLevel = 2;
        for (int i = 0; i < 3; ++i)
            chain.missions.push_back(Collect("Start Money"));
        // Everything is set before the first step, because the new component starts in that frame
        // and chooses its mission then.
        chain.CurrentData().MissionIndex = c.stored;
        world.Step();
        EXPECT_EQ(Index(), c.wantIndex);
        EXPECT_EQ(chain.CurrentMission(), chain.missions[static_cast<size_t>(c.wantIndex)].get());
        engine::Application::SetDevelopmentMode(wasDevelopment);
        // The extra controller is removed and a frame stepped, so that it is gone before the next
        // pass creates its own.
        engine::SceneObject::Destroy(&chain.Object());
        world.Step();
    }
}

TEST_F(WorldMissionControllerTest, AStoredIndexBeyondTheChainIsHeldAtItsEnd) {
    WorldData saved = SavedWorld();
    saved.MissionData.MissionIndex = 1000;
    Load(saved);
    // The stored 1000 is brought down to the number of missions, the same index a chain finished
    // in the normal way has.
    EXPECT_EQ(Index(), static_cast<int>(content::Balance::Current().Missions.size()));
    EXPECT_EQ(Chain().CurrentMission(), nullptr);
}

}  // namespace
}  // namespace game::testing
