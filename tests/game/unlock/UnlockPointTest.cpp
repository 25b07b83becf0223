// Unlock points on a site: booking money, completing a level with its show and the camera's
// return, the start-up state from the stored record, the level requirement, and the faults a
// level table can carry (a free level, a point past its last level).
#include "game/unlock/UnlockPoint.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/RequiredLevelInfoPopup.h"
#include "game/unlock/UnlockableObject.h"
#include "tests/game/unlock/UnlockTestKit.h"
#include "uikit/panel/UIPanel.h"

namespace game {
namespace {

// Takes an unlock point through its states on a test site: locked or open, collecting, processing
// the show, then hidden or back for the next level. Tests first write a record with StoreWorld if
// they need one, then load the site, pay, and let the money land before they look at the result.
// The level index and collected price change at landing, while stars, movement and the camera's
// return belong to the end of the show. Much of the checking rests on that gap, including what a
// restart in between keeps and loses.
constexpr float kTolerance = 1e-5f;

class UnlockPointTest : public testing::UnlockSiteTest {
protected:
    // One point "Stage" with the given levels and an unlockable object with one variant per
    // level; the object's body blocks the navigation where it stands.
    void LoadPoint(std::vector<UnlockPointLevelInfo> levels, bool defaultActive = true) {
        // Captures the levels by value because the builder outlives this call: a test that calls
        // LoadSite again rebuilds the same point from them and refreshes both pointers.
        BuildSite = [this, levels, defaultActive](engine::Node& root) {
            point = &testing::AddUnlockPoint(root, "Stage", levels, defaultActive);
            object = &testing::AddUnlockableObject(root, *point, static_cast<int>(levels.size()));
            object->Body->AddComponent<engine::NavObstacle>(
                engine::NavShape::Box(engine::Vec3(0.0f), engine::Vec3(2.0f)));
        };
        LoadSite();
    }

    UnlockPointData& Data() { return Record("Stage"); }
    const std::string& PriceText() const { return point->PriceText->text->GetText(); }
    bool ObjectBlocksTheWay() {
        // Reads the baked grid rather than the obstacle itself, so it turns true only once the
        // navigation has been rebuilt with the object in place.
        return !engine::NavGrid::Instance().IsWalkable(testing::kObjectPosition);
    }

    UnlockPoint* point = nullptr;
    UnlockableObject* object = nullptr;
};

TEST_F(UnlockPointTest, APieceThatFillsThePriceCompletesTheLevelAndTheShowAwardsItsStars) {
    StoreWorld([](WorldData& world) {
        UnlockPointData& data = world.GetUnlockPointData("Stage");
        data.IsActive = true;
        data.CollectedPrice = 60;
    });
    LoadPoint({{100, 7, 1}, {200, 9, 1}});
    ASSERT_TRUE(point->IsItemReceiverAvailable());
    // The price of 100 less the 60 already collected leaves 40.
    EXPECT_EQ(point->RequirementItemCount(), 40);
    EXPECT_EQ(PriceText(), "40");
    EXPECT_FALSE(ObjectBlocksTheWay()) << "nothing is built yet";

    Pay(*point, 40);
    // Checked before Land: the count falls as soon as the piece is on its way, so a second payment
    // cannot overfill the level while the first is in the air.
    EXPECT_EQ(point->RequirementItemCount(), 0) << "money in flight is reserved";
    Land();

    // The landed piece brings 60 + 40 to the price of 100. The index moves on, the collected sum
    // starts again at 0 for the next level, and the point switches itself off.
    EXPECT_EQ(Data().LevelIndex, 1);
    EXPECT_EQ(Data().CollectedPrice, 0);
    EXPECT_FALSE(Data().IsActive);
    EXPECT_FALSE(point->IsActive());
    EXPECT_TRUE(point->IsProcessing());
    EXPECT_FALSE(point->IsItemReceiverAvailable());
    EXPECT_TRUE(Avatar().IsMoveDisabled());
    EXPECT_EQ(World().LevelData.Stars, 0) << "the stars come at the end of the show";

    // The show flies the camera to the object; the camera comes back to the avatar after it.
    ASSERT_TRUE(RunUntil([&] {
        return glm::distance(Camera().TargetPosition(), object->FocusPoint->Position()) <
               GameCamera::kArrivalDistance;
    }));
    EXPECT_FALSE(point->Object().ActiveSelf()) << "the pad shrinks away and hides";
    // The body is back at full size although the pad is hidden; left shrunken, it would be
    // invisible when the point is shown again.
    EXPECT_EQ(point->Body->GetNode().LocalScale(), engine::Vec3(1.0f));
    EXPECT_TRUE(point->IsProcessing());
    ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));

    EXPECT_EQ(World().LevelData.Stars, 7);
    EXPECT_EQ(World().LevelData.CurrentStars(), 7);
    EXPECT_FALSE(Avatar().IsMoveDisabled());
    EXPECT_LT(glm::distance(Camera().TargetPosition(), testing::kAvatarPosition),
              GameCamera::kArrivalDistance);
    EXPECT_TRUE(ObjectBlocksTheWay()) << "the navigation is rebuilt with the object";
    EXPECT_FALSE(point->Object().ActiveSelf());
    EXPECT_TRUE(object->IsUnlock());
}

TEST_F(UnlockPointTest, ACompletedLevelIsWrittenInItsFrameAndItsStarsAtTheShowsEnd) {
    StoreWorld([](WorldData& world) { world.GetUnlockPointData("Stage").IsActive = true; });
    LoadPoint({{100, 7, 1}});
    Pay(*point, 100);
    // Stops as soon as the index changes in memory. The next line reads the store without another
    // step, so a save delayed to a later frame would fail.
    ASSERT_TRUE(RunUntil([&] { return Data().LevelIndex == 1; }));
    EXPECT_EQ(StoredWorld().GetUnlockPointData("Stage").LevelIndex, 1);
    EXPECT_EQ(StoredWorld().LevelData.Stars, 0);
    // The same check for the stars: they must be in the store in the frame in which they appear in
    // memory.
    ASSERT_TRUE(RunUntil([&] { return World().LevelData.Stars == 7; }));
    EXPECT_EQ(StoredWorld().LevelData.Stars, 7);
}

TEST_F(UnlockPointTest, APieceShortOfThePriceMovesTheBarAndThePriceOnly) {
    StoreWorld([](WorldData& world) {
        UnlockPointData& data = world.GetUnlockPointData("Stage");
        data.IsActive = true;
        data.CollectedPrice = 60;
    });
    LoadPoint({{100, 7, 1}});
    Pay(*point, 30);
    Land();

    EXPECT_EQ(Data().CollectedPrice, 90);
    EXPECT_EQ(Data().LevelIndex, 0);
    EXPECT_FALSE(point->IsProcessing());
    EXPECT_TRUE(point->IsItemReceiverAvailable());
    // 60 + 30 gives 90 of 100 collected, so the bar stands at 0.9 and 10 is left to pay.
    EXPECT_NEAR(point->ProggressBar->FillAmount(), 0.9f, kTolerance);
    EXPECT_EQ(PriceText(), "10");
    EXPECT_FALSE(Avatar().IsMoveDisabled());
}

TEST_F(UnlockPointTest, TheStoredRecordDecidesWhetherAPointIsShownAtStart) {
    struct Case {
        const char* name;
        bool storedActive;
        int levelIndex;
        bool defaultActive;
        bool shown;
    };
    // DefaultActive counts only while no level has been paid. From level index 1 on the stored
    // flag alone decides, so the third case stays hidden and the fourth is shown.
    const Case cases[] = {
        {"new point with DefaultActive", false, 0, true, true},
        {"new point without DefaultActive", false, 0, false, false},
        {"paid once, DefaultActive, not switched on again", false, 1, true, false},
        {"stored on without DefaultActive", true, 1, false, true},
        {"stored on with DefaultActive", true, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld([&](WorldData& world) {
            UnlockPointData& data = world.GetUnlockPointData("Stage");
            data.IsActive = c.storedActive;
            data.LevelIndex = c.levelIndex;
        });
        // Three levels keep a stored index of 1 inside the list; with a single level the point
        // would be hidden for being past its end, whatever the flags say.
        LoadPoint({{100, 5, 1}, {100, 5, 1}, {100, 5, 1}}, c.defaultActive);
        EXPECT_EQ(point->IsActive(), c.shown);
        EXPECT_EQ(point->Object().ActiveSelf(), c.shown);
        // The decision is written back to the record, so a new point shown by DefaultActive is
        // stored as active.
        EXPECT_EQ(Data().IsActive, c.shown);
        EXPECT_EQ(object->Object().ActiveSelf(), c.levelIndex > 0) << "built from level 1 on";
    }
}

TEST_F(UnlockPointTest, ARequiredLevelAboveThePlayersShowsTheLockUntilTheShownLevelChanges) {
    // Level indices count from 0 and required levels from 1. Index 1 is player level 2, below the
    // required 3, and index 2 below reaches it.
    StoreWorld([](WorldData& world) { world.LevelData.LevelIndex = 1; });
    LoadPoint({{150, 5, 3}});
    ASSERT_TRUE(point->IsActive());
    EXPECT_FALSE(point->IsReachedLevel());
    EXPECT_FALSE(point->IsItemReceiverAvailable());
    EXPECT_TRUE(point->lockUI->ActiveSelf());
    EXPECT_FALSE(point->unlockUI->ActiveSelf());
    EXPECT_EQ(point->RequiredLevelText->GetText(), "3");
    EXPECT_EQ(PriceText(), "") << "the price waits for the requirement";

    // Writing the field directly tells nobody, so the lock stays up. SetCurrentLevelIndex
    // announces the same value, and that is what refreshes the point's UI.
    World().LevelData.LevelIndex = 2;
    EXPECT_TRUE(point->lockUI->ActiveSelf()) << "the UI follows at the next shown level change";
    World().LevelData.SetCurrentLevelIndex(2);
    EXPECT_TRUE(point->IsItemReceiverAvailable());
    EXPECT_FALSE(point->lockUI->ActiveSelf());
    EXPECT_TRUE(point->unlockUI->ActiveSelf());
    EXPECT_EQ(PriceText(), "150");
    EXPECT_NEAR(point->ProggressBar->FillAmount(), 0.0f, kTolerance);
}

TEST_F(UnlockPointTest, SteppingOnAPointAboveThePlayersLevelShowsTheRequiredLevelOverIt) {
    constexpr float kPopupHeight = 4.0f;
    struct Case {
        const char* name;
        int requiredLevel;
        bool shown;
    };
    // At level index 1 the player is on level 2, so a requirement of 3 is locked and one of 2 is
    // just reached.
    for (const Case& c : {Case{"locked", 3, true}, Case{"reached", 2, false}}) {
        SCOPED_TRACE(c.name);
        StoreWorld([](WorldData& world) { world.LevelData.LevelIndex = 1; });
        RequiredLevelInfoPopup* popup = nullptr;
        // Captures the local popup and the case by reference, so this builder may run only within
        // the current pass of the loop.
        BuildSite = [&](engine::Node& root) {
            point = &testing::AddUnlockPoint(root, "Stage", {{150, 5, c.requiredLevel}});
            object = &testing::AddUnlockableObject(root, *point, 1);
            engine::SceneObject& sign = engine::SceneObject::Create("Popup");
            // Starts away from the point in x and z, so the position checks can pass only if the
            // popup has moved there. Its height is expected to stay at 4.
            sign.GetNode().SetPosition(engine::Vec3(-5.0f, kPopupHeight, 7.0f));
            sign.AddComponent<engine::CanvasGroup>();
            popup = &sign.AddComponent<RequiredLevelInfoPopup>();
            popup->panel = &sign.AddComponent<uikit::UIPanel>();
            popup->descriptionText = &sign.AddComponent<engine::Text>();
            popup->levelText =
                &engine::SceneObject::Create("Level", &sign.GetNode()).AddComponent<engine::Text>();
        };
        LoadSite();
        ASSERT_EQ(RequiredLevelInfoPopup::Instance(), popup);

        point->OnEnter();
        EXPECT_EQ(popup->panel->IsOpen(), c.shown);
        world.Step(2);
        if (c.shown) {
            EXPECT_EQ(popup->descriptionText->GetText(), "Reach level 3 to unlock");
            EXPECT_EQ(popup->levelText->GetText(), "3");
            const engine::Vec3 at = popup->GetNode().Position();
            const engine::Vec3 over = point->GetNode().Position();
            EXPECT_NEAR(at.x, over.x, kTolerance);
            EXPECT_NEAR(at.z, over.z, kTolerance);
            EXPECT_NEAR(at.y, kPopupHeight, kTolerance) << "at its own height";
        }
        // Called in both cases: leaving a point whose popup was never opened must do no harm.
        point->OnExit();
        EXPECT_FALSE(popup->panel->IsOpen()) << "leaving hides it, shown or not";
    }
}

TEST_F(UnlockPointTest, TheLevelLabelNamesTheLevelBeingBoughtFromTheSecondOn) {
    LoadPoint({{100, 5, 1}, {100, 5, 1}});
    EXPECT_EQ(point->CurrentLevelText->GetText(), "Unlock") << "level 1 keeps the scene's text";

    Record("Stage").LevelIndex = 1;
    // The index was changed directly in the record, so the label has to be refreshed by hand. It
    // shows the index plus one: 1 gives "Level 2".
    point->UpdateUI();
    EXPECT_EQ(point->CurrentLevelText->GetText(), "Level 2");
}

TEST_F(UnlockPointTest, AFreeLevelCompletesOnceThePointIsSwitchedOn) {
    // No payment follows. With 0 collected against a price of 0 the level is already full, and one
    // step after the load is enough to complete it.
    LoadPoint({{0, 4, 1}});
    world.Step();
    EXPECT_EQ(Data().LevelIndex, 1) << "a price of 0 is paid in full from the start";
    EXPECT_TRUE(point->IsProcessing());
    ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));
    EXPECT_EQ(World().LevelData.Stars, 4);
}

TEST_F(UnlockPointTest, APointPastItsLastLevelStaysHiddenAndTakesNothing) {
    StoreWorld([](WorldData& world) {
        // Index 1 with a single level means that every level is paid. The stored active flag must
        // not bring the point back.
        world.GetUnlockPointData("Stage").LevelIndex = 1;
        world.GetUnlockPointData("Stage").IsActive = true;
    });
    LoadPoint({{100, 5, 1}});
    EXPECT_FALSE(point->IsActive());
    EXPECT_FALSE(point->Object().ActiveSelf());

    // An explicit switch-on is refused too, as there is no level left to sell. Without a current
    // level the count is 0, so no money is drawn in.
    point->SetActive();
    EXPECT_FALSE(point->IsActive());
    EXPECT_FALSE(point->Object().ActiveSelf());
    EXPECT_EQ(point->CurrentLevelInfo(), nullptr);
    EXPECT_EQ(point->RequirementItemCount(), 0);
    EXPECT_FALSE(point->IsItemReceiverAvailable());
}

TEST_F(UnlockPointTest, AStoredLevelIndexBeyondTheLevelListIsHeldAtItsEndWithOneWarning) {
    // With one level in the list, 1 is the regular end and passes without a warning, while 7 is
    // brought down to 1 and reported.
    for (const int stored : {1, 7}) {
        SCOPED_TRACE(stored);
        StoreWorld([stored](WorldData& world) {
            world.GetUnlockPointData("Stage").LevelIndex = stored;
            world.GetUnlockPointData("Stage").IsActive = true;
        });
        ::testing::internal::CaptureStderr();
        LoadPoint({{100, 5, 1}});
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Data().LevelIndex, 1) << "every level paid is as far as a point goes";
        EXPECT_EQ(log.find("\"Stage\" is stored at level index 7") != std::string::npos,
                  stored == 7)
            << log;
        EXPECT_FALSE(point->IsActive());
    }
}

TEST_F(UnlockPointTest, SwitchedOnAgainDuringTheShowItComesBackForTheNextLevelAfterIt) {
    // Only the collected sum is stored. The point still opens because it has no paid level and
    // LoadPoint makes it active by default.
    StoreWorld([](WorldData& world) { world.GetUnlockPointData("Stage").CollectedPrice = 90; });
    LoadPoint({{100, 5, 1}, {300, 5, 1}});
    Pay(*point, 10);
    Land();
    ASSERT_TRUE(point->IsProcessing());
    // The request is remembered rather than dropped: the point stays off during the show and
    // appears when it ends, now asking the second level's price of 300.
    point->SetActive();
    EXPECT_FALSE(point->IsActive()) << "not while the show runs";

    ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));
    EXPECT_TRUE(point->IsActive());
    EXPECT_TRUE(point->Object().ActiveSelf());
    EXPECT_EQ(PriceText(), "300");
    EXPECT_FALSE(Avatar().IsMoveDisabled());
}

TEST_F(UnlockPointTest, AfterARestartDuringTheShowTheObjectIsBuiltAndTheStarsAreLost) {
    StoreWorld([](WorldData& world) { world.GetUnlockPointData("Stage").CollectedPrice = 90; });
    LoadPoint({{100, 5, 1}, {300, 5, 1}});
    Pay(*point, 10);
    Land();
    ASSERT_TRUE(point->IsProcessing());

    // The builder assigns point and object anew, so the checks below look at the reloaded site.
    LoadSite();  // the old scene saves its record as it goes
    EXPECT_EQ(Data().LevelIndex, 1);
    // The second level is still for sale, but completing the first switched the point off, and
    // DefaultActive no longer counts at level index 1.
    EXPECT_FALSE(point->IsActive());
    EXPECT_FALSE(point->Object().ActiveSelf());
    EXPECT_TRUE(object->Object().ActiveSelf());
    EXPECT_EQ(object->CurrentVariant(), object->Variants[0]);
    EXPECT_EQ(World().LevelData.Stars, 0);
    // The block on movement belonged to the interrupted show and is not carried over into the new
    // site.
    EXPECT_FALSE(Avatar().IsMoveDisabled());
}

}  // namespace
}  // namespace game
