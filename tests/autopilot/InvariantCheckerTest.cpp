// The invariants of an autopilot run on the real scene "Game": an honest run holds them all, and
// each one catches a fault planted in the site.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "autopilot/AutopilotPlayer.h"
#include "autopilot/InvariantChecker.h"
#include "autopilot/SceneLists.h"
#include "autopilot/SiteView.h"
#include "content/scenes/SceneCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/cinema/CarArea.h"
#include "game/item/ItemStackGrid.h"
#include "game/world/Arrow3D.h"
#include "game/world/GameController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace autopilot {
namespace {

// Members are built in the order they are declared and freed in reverse, so the services stand
// before the world and outlast it, and the constructor body loads the scene with all of them in
// place.
class InvariantCheckerTest : public ::testing::Test {
protected:
    InvariantCheckerTest() {
        content::SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
    }

    // Plays `seconds` with the autopilot at the controls, checking after every frame; the
    // first failure, if any.
    std::optional<InvariantChecker::Failure> Play(double seconds) {
        // Frames are counted at 60 a second, so 5.0 gives 300. World, player and checker outlive
        // the call: a second Play goes on in the same game, with the same clock and ledger.
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            // The player acts before the step, so the step can carry out its input; the check then
            // reads the time anew, as the step has moved it on.
            player.BeforeFrame(engine::Time::GameTime());
            world.Step();
            if (checker.Check(engine::Time::GameTime(), player.View().ArrowTargets()))
                break;
        }
        return checker.Failed();
    }

    // The first grid found with something in it, or null; the caller must stop on null before it
    // takes a unit out.
    static game::ItemStackGrid* PileWithMoney() {
        for (const auto& [key, grid] : game::ItemStackGrid::ItemStackGrids())
            if (grid->Data().ItemCount > 0)
                return grid;
        return nullptr;
    }

    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    AutopilotPlayer player;
    InvariantChecker checker;
};

TEST_F(InvariantCheckerTest, AnHonestRunHoldsThemAll) {
    const std::optional<InvariantChecker::Failure> failure = Play(150.0);
    // The message reads `failure` only when the expectation fails, which is just when it holds a
    // value.
    EXPECT_FALSE(failure) << failure->Invariant << " at " << failure->Time << ": "
                          << failure->Detail;
    // Books without a single payment would balance trivially, so the run must have seen some.
    EXPECT_GT(checker.Ledger().LastBooks().PaidByCars, 0) << "cars paid during the run";
}

TEST_F(InvariantCheckerTest, APileThatDropsAUnitBreaksTheMoneyBooks) {
    // A clean stretch first shows that the failure found later comes from the planted fault.
    ASSERT_FALSE(Play(5.0));
    game::ItemStackGrid* pile = PileWithMoney();
    ASSERT_NE(pile, nullptr);
    // The count is changed directly, so no purchase or pick-up accounts for the unit that is gone.
    pile->Data().ItemCount -= 1;
    const std::optional<InvariantChecker::Failure> failure = Play(1.0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Invariant, "money conserved");
    EXPECT_GE(failure->Time, 5.0);
}

TEST_F(InvariantCheckerTest, ASpaceReservedForNobodyIsCaught) {
    ASSERT_FALSE(Play(5.0));
    SceneLists<game::CarArea> spaces;
    ASSERT_FALSE(spaces.Active<game::CarArea>().empty());
    spaces.Active<game::CarArea>().front()->SetIsRezerve(true);
    const std::optional<InvariantChecker::Failure> failure = Play(2.0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Invariant, "reserved space has a car");
}

TEST_F(InvariantCheckerTest, AnArrowOverUnwalkableGroundIsCaught) {
    ASSERT_FALSE(Play(5.0));
    engine::SceneObject& nowhere = engine::SceneObject::Create("Nowhere");
    nowhere.GetNode().SetPosition(engine::Vec3(500.0f, 0.0f, 500.0f));
    game::Arrow3D* arrow = game::GameController::Instance()->SpawnArrow3D();
    ASSERT_NE(arrow, nullptr);
    // Play hands the arrow targets of the player's view to the checker, which is how this arrow
    // reaches it.
    arrow->SetTarget(&nowhere.GetNode(), engine::Vec3(0.0f, 2.0f, 0.0f));
    const std::optional<InvariantChecker::Failure> failure = Play(2.0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Invariant, "mission pad reachable");
}

TEST(InvariantCheckerBoundTest, ACarKeptPastTheBoundIsCaught) {
    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    content::SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);
    // Nobody sells tickets: the first cars wait in line for ever, and a bound of 20 s says so.
    InvariantChecker checker(20.0);
    std::optional<InvariantChecker::Failure> failure;
    // At most 3600 frames, a minute at 60 a second, so a checker that misses the fault ends the
    // test instead of looping for ever. No player runs here, hence the empty list of arrow
    // targets.
    for (int i = 0; i < 60 * 60 && !failure; ++i) {
        world.Step();
        failure = checker.Check(engine::Time::GameTime(), {});
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Invariant, "cars leave");
    EXPECT_GT(failure->Time, 20.0);
}

}  // namespace
}  // namespace autopilot
