// The scene "Game" as a player meets it, driven only through the movement stick's external
// direction (as the keys steer it): the avatar walks to the first money, picks it up, and pays
// it into the first parking space's unlock point; and in a new game it serves a car's whole
// visit: it sells the ticket standing on the box office's pad, clears the litter the car
// leaves and collects what the car paid, with every unit of money accounted for all along; and
// a game killed after a minute of such play, with no closing save, restarts with what the
// player paid for and the bag of its last few seconds; and a new player follows the first
// missions of the chain, the arrow moving on to each next goal; and the avatar held against a
// store's corner or the grass edge glides along it; and the avatar standing on a pad that needs
// a higher player level is told which, once, until it steps off.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "content/hud/HudBuilder.h"
#include "content/hud/HudWindows.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/SceneCatalog.h"
#include "content/tables/Balance.h"
#include "content/tables/ItemCatalog.h"
#include "content/tables/ItemIcons.h"
#include "content/wiring/FigureKit.h"
#include "content/wiring/PadKit.h"
#include "content/wiring/RoadBalance.h"
#include "content/wiring/RoadStats.h"
#include "content/wiring/UpgradeTables.h"
#include "corelib/save/SaveSchedule.h"
#include "corelib/save/SaveStore.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/car/CarController.h"
#include "game/character/CharacterController.h"
#include "game/character/CharacterItemCollector.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemType.h"
#include "game/data/WorldData.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemSourcePoint.h"
#include "game/item/ItemStackGrid.h"
#include "game/item/VerticalItemStack.h"
#include "game/mission/WorldMissionController.h"
#include "game/points/ProgressRing.h"
#include "game/points/StopPoint.h"
#include "game/points/TimeProggressPoint.h"
#include "game/store/CarWashController.h"
#include "game/store/StoreController.h"
#include "game/store/StoreItemSource.h"
#include "game/ui/CollectedItemDisplay.h"
#include "game/ui/CollectedItemDisplayController.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/RequiredLevelInfoPopup.h"
#include "game/unlock/TypeSelectDisplayBase.h"
#include "game/unlock/TypeSelectPanel.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectBase.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"
#include "game/unlock/UnlockableObjectWithSelectableType.h"
#include "game/world/Arrow3D.h"
#include "game/world/GameController.h"
#include "game/world/LevelUpPanel.h"
#include "game/world/WorldController.h"
#include "testkit/ScopedSqliteStore.h"
#include "testkit/TempDir.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"
#include "uikit/joystick/Joystick.h"
#include "uikit/panel/UIPanel.h"
#include "uikit/scroll/ScrollRectSnap.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

// Steers the avatar frame by frame and waits for conditions, not fixed times: WalkTo pushes the
// stick until the avatar arrives, RunUntil steps the world until a predicate holds or its seconds
// run out, and both answer false on a timeout. A test writes the save it needs first, then calls
// LoadGame, then looks up places and checks money, stock and levels. The afterFrame hook lets a
// test watch a value through a whole play, but it runs only for frames stepped by RunUntil, not
// for direct calls of world.Step. One play runs in a forked process and reports back by text.
constexpr const char* kFirstSpace = "Space 1.2";
// Steering stops this close to a goal on the ground.
constexpr float kArrivalRadius = 0.3f;
// How far north of a supply stand's pad the avatar lines up before stepping on it.
constexpr float kStandApproach = 3.5f;

// The fixture does not load the game by itself. A test that wants a certain starting state must
// write its save before LoadGame, as a later write comes too late for that load.
class GameplayScenarioTest : public ::testing::Test {
protected:
    // Enters through the start-up scene, as the app does, and steps one more frame once the game
    // is there, so its objects have run before a test reads them. It returns void because ASSERT
    // macros need that.
    void LoadGame() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
        // The limit of 3 s leaves room for the start-up scene, which hands over after about one
        // second.
        ASSERT_TRUE(RunUntil([] { return IsGameLoaded(); }, 3.0)) << "the start-up scene moves on";
        world.Step();
        ASSERT_NE(game::CharacterController::Instance(), nullptr);
        ASSERT_NE(game::GameController::Instance()->MovementJoystick, nullptr);
    }

    // A saved world of a game in the middle of the mission chain (the starting places built),
    // at `missionIndex`; at the chain's length no mission runs.
    static void SaveAtMission(std::size_t missionIndex) {
        // The record goes under the key the game loads its world from, so call this before
        // LoadGame.
        corelib::SaveStore::Write(GameScene::kWorldDataKey, AtMission(missionIndex).ToJson());
    }
    // Returns the record without writing it, so a test can add a built store, some stock or a pad
    // for sale and then save it itself. A LevelIndex of 1 means that the place's first level is
    // built.
    static game::WorldData AtMission(std::size_t missionIndex) {
        game::WorldData saved;
        for (const char* built : {"Cinema Area 1", "Space 1.1"})
            saved.GetUnlockPointData(built).LevelIndex = 1;
        saved.MissionData.MissionIndex = static_cast<std::int32_t>(missionIndex);
        return saved;
    }
    // One past the last valid index, since missions count from 0.
    static std::size_t ChainLength() { return Balance::Current().Missions.size(); }
    // Where the chain switches on the first space's point (and the mission after it).
    static constexpr std::size_t kFirstSpaceMission = 3;

    // Both conditions are needed: the scene's name alone would let a caller go on before there is
    // an avatar to steer. The null check covers the moments without an active scene.
    static bool IsGameLoaded() {
        const engine::Scene* scene = engine::SceneManager::ActiveScene();
        return scene && scene->Name() == SceneCatalog::kGameScene &&
               game::CharacterController::Instance() != nullptr;
    }

    // The predicate is asked before the first step, so a condition that already holds costs no
    // frame, and again after the last one, so it may come true on the final step. It can be asked
    // twice in one frame and must bear that. A predicate that stays false turns the call into a
    // plain wait with the hook running.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Rounded up, so part of a frame gets a whole step: a time worth 2.3 frames runs 3.
        const int frames =
            static_cast<int>(std::ceil(seconds / engine::testing::TestWorld::kFrameTime));
        for (int i = 0; i < frames && !done(); ++i) {
            world.Step();
            // Calling an empty std::function throws, so a test without a hook must skip it.
            if (afterFrame)
                afterFrame();
        }
        return done();
    }

    // A missing place is recorded as a failure under its name and answered with the origin, so the
    // caller can go on without a null pointer. Hidden objects are not found by name; use Part for
    // places that are built later.
    static Vec3 PlaceOf(const std::string& name) {
        const engine::SceneObject* place = engine::SceneObject::Find(name);
        EXPECT_NE(place, nullptr) << name;
        return place ? place->GetNode().Position() : Vec3(0.0f);
    }
    // Null both for an unknown key and for a registered point of another type, so callers check
    // one value for either case.
    static game::UnlockPoint* Point(const std::string& key) {
        return dynamic_cast<game::UnlockPoint*>(
            game::WorldController::Instance()->GetUnlockPoint(key));
    }
    // The place `child` under the root object `root`; a place an unlock point builds is found
    // through its point, since it is hidden (and not found by name) until built.
    static engine::SceneObject* Part(const std::string& root, const std::string& child) {
        engine::SceneObject* part = FindPart(root, child);
        // The whole path goes into the message, because several callers use the result at once
        // without a check of their own.
        EXPECT_NE(part, nullptr) << root << "/" << child;
        return part;
    }
    // Part without a test expectation; null when there is no such place.
    static engine::SceneObject* FindPart(const std::string& root, const std::string& child) {
        // The unlock point is tried first and its object used even while hidden. A root that is no
        // unlock point, or whose point has no object, is searched by name instead.
        game::UnlockPoint* point = Point(root);
        engine::SceneObject* object = point && point->UnlockableObject
                                          ? &point->UnlockableObject->Object()
                                          : engine::SceneObject::Find(root);
        // The child may be a path of several steps, such as "Spaces/Space 1.1/Cleaning Point".
        engine::Node* node = object ? object->GetNode().Find(child) : nullptr;
        return node ? &node->Object() : nullptr;
    }
    static Vec3 AvatarPosition() {
        return game::CharacterController::Instance()->GetNode().Position();
    }
    // Usable only while the game scene is loaded, since the stick is reached through its
    // controller.
    static uikit::Joystick& Stick() { return *game::GameController::Instance()->MovementJoystick; }

    // Pushes the stick towards goal every frame (under the camera's heading) until the avatar
    // is there on the ground; then lets go.
    bool WalkTo(const Vec3& goal, double seconds = 20.0) {
        // The steering sits inside the condition, which RunUntil asks before each step, so every
        // frame starts with a direction taken from the avatar's present place. This also corrects
        // the course after it has slid along an obstacle.
        const bool arrived = RunUntil(
            [&] {
                const Vec3 offset = goal - AvatarPosition();
                // Height is left out, so a goal that lies above or below the avatar can still be
                // reached.
                const float distance = std::hypot(offset.x, offset.z);
                // Stopping here also keeps the divisions by distance below away from zero.
                if (distance <= kArrivalRadius)
                    return true;
                // The game turns the stick's direction by the camera's heading. Turning the wanted
                // world direction the opposite way first cancels that: under a heading of 45
                // degrees, a walk along a world axis needs a diagonal stick.
                const Vec3 stick = engine::Math::AngleAxis(-game::CharacterController::CameraYaw(),
                                                           engine::kWorldUp) *
                                   Vec3(offset.x / distance, 0.0f, offset.z / distance);
                // The stick's second axis carries the ground's z, as the ground has no use for y.
                Stick().SetExternalDirection(Vec2(stick.x, stick.z));
                return false;
            },
            seconds);
        // Let go after a timeout too, or the avatar would walk on during the caller's next wait.
        Stick().SetExternalDirection(Vec2(0.0f));
        return arrived;
    }

    // Reads the bag's record, not the counter on the screen, which shows a shortened text.
    static std::int32_t Money() {
        return game::GameDataController::Instance()
            ->Data()
            .BagData.GetItem(game::ItemType::kMoney)
            .ItemCount();
    }

    // Money the player has or can pick up: the bag, every pile's record (which counts pieces
    // flying onto it from their start) and the pieces flying to the avatar (booked on arrival).
    static std::int64_t MoneyKept() {
        // Summed in 64 bits, so that adding many 32-bit counts cannot overflow.
        std::int64_t total = Money();
        for (const auto& [key, grid] : game::ItemStackGrid::ItemStackGrids()) {
            // Grids of other goods, and grids that have no type, do not count as money.
            if (grid->ItemType && grid->ItemType->ItemName == game::ItemType::kMoney)
                total += grid->Data().ItemCount;
        }
        const game::IItemReceiver* avatar =
            game::CharacterController::Instance()
                ->GetComponentInChildren<game::CharacterItemCollector>();
        std::vector<game::ItemObject*> pieces;
        for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots())
            root->Object().GetComponentsInChildren(pieces);
        // Only pieces on their way to the avatar are added. One flying to a pile is already in
        // that pile's record, so counting it here would double it, and one that has reached the
        // avatar is in the bag.
        for (const game::ItemObject* piece : pieces) {
            if (piece->IsLerping() && piece->Receiver() == avatar && piece->ItemType &&
                piece->ItemType->ItemName == game::ItemType::kMoney)
                total += piece->Count;
        }
        return total;
    }

    // What a killed game's process saw before it was killed.
    struct LastSeen {
        // The -1 in these fields stands for a value the play has not reached, which no real level
        // or amount of money equals.
        std::int32_t spaceLevel = -1;
        // The bag's money right after paying the space, and at the end.
        std::int32_t paidMoney = -1;
        std::int32_t money = -1;
        // The bag's least and most money over the frames the last periodic look may have
        // written, the last SaveSchedule::kInterval seconds.
        std::int32_t lowestMoney = -1;
        std::int32_t highestMoney = -1;
    };

    // The killed process's play, on the real store in dataDir, through the stick only: from a
    // save where the chain asks for the first space, picks up the start money and pays it, sells tickets at the box office until 40 s,
    // collects the cars' money from the office's pile, sells again until 58 s and stands on the
    // pile for its last second. Returns what it saw, or the step that failed. Used in a forked
    // process, so it uses no test assertions.
    std::string PlayOnTheRealStore(const std::string& dataDir, LastSeen& seen) {
        // Set up before the first write, so the save below and all that the game writes later go
        // to dataDir, where the parent process opens the store again.
        engine::testing::ScopedSqliteStore store(dataDir);
        SaveAtMission(kFirstSpaceMission);
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
        if (!RunUntil([] { return IsGameLoaded(); }, 3.0))
            return "the game loads";
        world.Step();
        std::vector<std::int32_t> money;
        // Records the bag once per frame, for the window at the end. The hook refers to this
        // function's own list, so no more frames may run through RunUntil after it returns.
        afterFrame = [&money] { money.push_back(Money()); };
        const std::int32_t start = Money();
        // The parts of each condition run from left to right: the place is checked, then walked
        // to, then waited on. The first that fails ends the play with the name of its step.
        const engine::SceneObject* startMoney = engine::SceneObject::Find("Start Money");
        if (!startMoney || !WalkTo(startMoney->GetNode().Position()) ||
            !RunUntil([&] { return Money() == start + Balance::Current().StartGridMoney; }, 3.0))
            return "picking up the start money";
        game::UnlockPoint* space = Point(kFirstSpace);
        if (!space || !WalkTo(space->GetNode().Position()) ||
            !RunUntil([&] { return space->PointData().LevelIndex == 1; }, 5.0))
            return "paying the first space";
        // Kept so that the parent can tell the bag saved at the payment from one saved later, when
        // the bag has grown.
        seen.paidMoney = Money();
        // FindPart and not Part, because Part holds a test expectation and this code runs in the
        // child process.
        const engine::SceneObject* sell = FindPart("Box Office", "Sell Point");
        game::ItemStackGrid* pile = game::ItemStackGrid::GetItemStackGrid("Box Office Money");
        const RoadStats& stats = *RoadStats::Instance();
        // The argument is a time on the game's clock, not a length: sellUntil(40.0) stands on the
        // pad until the clock passes 40 s, however long the walk took. The 60 s are just the limit
        // of the wait.
        const auto sellUntil = [&](double seconds) {
            return WalkTo(sell->GetNode().Position()) &&
                   RunUntil([&] { return engine::Time::GameTime() > seconds; }, 60.0);
        };
        // The two pointers are tested first, because sellUntil uses sell without a check of its
        // own.
        if (!sell || !pile || !sellUntil(40.0) || stats.Totals().ticketsSold == 0)
            return "selling a ticket";
        // Standing on the pile empties it; its record falls as the pieces leave it.
        if (!WalkTo(pile->GetNode().Position()) ||
            !RunUntil([&] { return pile->Data().ItemCount == 0; }, 10.0))
            return "collecting the office's money";
        // The walk back to the pile makes the bag grow again shortly before the kill, so the last
        // seconds hold more than one amount.
        if (!sellUntil(58.0) || !WalkTo(pile->GetNode().Position()))
            return "selling again";
        // The predicate stays false, so this runs the full second and the hook records every frame
        // of it.
        RunUntil([] { return false; }, 1.0);
        // The number of frames in one save interval, rounded up, with two more for the edges. An
        // interval worth 119.5 frames would give a window of 122.
        const auto window = static_cast<std::ptrdiff_t>(
            std::ceil(corelib::SaveSchedule::kInterval / engine::testing::TestWorld::kFrameTime) +
            2);
        // A play with fewer frames than the window uses all of them; without the min the iterator
        // would point before the start of the list.
        const auto last = money.end() - std::min(window, std::ssize(money));
        seen.spaceLevel = space->PointData().LevelIndex;
        seen.money = Money();
        seen.lowestMoney = *std::min_element(last, money.end());
        seen.highestMoney = *std::max_element(last, money.end());
        // An empty text means success; any other names the step that failed.
        return "";
    }

    // Runs after every frame of RunUntil.
    std::function<void()> afterFrame;
    // Members are destroyed in reverse order, so the world goes first, while the services and the
    // audio declared before it are still there.
    game::testing::ScopedServices services;
    game::testing::ScopedAudio audio;
    engine::testing::TestWorld world{false};
};

// The save starts at the mission that sells the space, so the three missions before it need not be
// played.
TEST_F(GameplayScenarioTest, TheAvatarPicksUpTheStartMoneyAndPaysTheFirstSpace) {
    const Balance& balance = Balance::Current();
    ASSERT_GT(balance.StartGridMoney, 0);
    ASSERT_FALSE(balance.SpaceLevels.empty());
    SaveAtMission(kFirstSpaceMission);
    LoadGame();
    const std::int32_t before = Money();
    EXPECT_TRUE(engine::NavGrid::Instance().IsWalkable(AvatarPosition())) << "starts on the lot";

    ASSERT_TRUE(WalkTo(PlaceOf("Start Money")));
    // The amount must match exactly, so a bag that gained too much would also run into the time
    // limit.
    ASSERT_TRUE(RunUntil([&] { return Money() == before + balance.StartGridMoney; }, 3.0))
        << "money " << Money();

    game::UnlockPoint* space = Point(kFirstSpace);
    ASSERT_NE(space, nullptr);
    ASSERT_TRUE(space->IsActive()) << "the chain's mission puts the first space for sale";
    EXPECT_FALSE(Point("Space 1.3")->IsActive()) << "the next waits for its mission";
    const std::int32_t price = balance.SpaceLevels[0].RequiredPrice;
    // The walk to the pad makes sense only if the bag covers the whole price, which depends on the
    // balance file.
    ASSERT_LE(price, Money());

    ASSERT_TRUE(WalkTo(space->GetNode().Position()));
    // The level changes as soon as the price is complete. CollectedPrice in the message tells how
    // far a payment that got stuck had come.
    ASSERT_TRUE(RunUntil([&] { return space->PointData().LevelIndex == 1; }, 5.0))
        << "paid " << space->PointData().CollectedPrice;
    // No more than the price may leave the bag, though the avatar still stands on the pad.
    EXPECT_EQ(Money(), before + balance.StartGridMoney - price);

    // The place counts as bought before its building show is over, so the state of the pads is
    // checked only after the show.
    ASSERT_TRUE(RunUntil([&] { return !space->IsProcessing(); }, 10.0)) << "the show ends";
    EXPECT_FALSE(space->IsActive());
    EXPECT_FALSE(Point("Space 1.3")->IsActive()) << "a built space opens no other";
    ASSERT_TRUE(RunUntil([&] { return Point("Store 1")->IsActive(); }, 10.0))
        << "the next mission puts Store 1 for sale";
    // The flight holds the avatar's movement, and a test that ended here could miss that the hold
    // was not given back.
    EXPECT_TRUE(RunUntil([] { return !game::CharacterController::Instance()->IsMoveDisabled(); },
                         20.0))
        << "the avatar moves again after the next mission's camera flight";
}

TEST_F(GameplayScenarioTest,
       PayingSpacesUpToTheFirstLevelUpAndCollectingTheRewardEndsAsTheDataSays) {
    const Balance& balance = Balance::Current();
    ASSERT_GE(balance.SpaceLevels.size(), 2u);
    const std::int32_t firstPrice = balance.SpaceLevels[0].RequiredPrice;
    const std::int32_t secondPrice = balance.SpaceLevels[1].RequiredPrice;
    // The sum must be exact and not just enough: with no star left over, the next level starts at
    // 0, which the last checks of the test rely on.
    ASSERT_EQ(balance.SpaceLevels[0].Stars + balance.SpaceLevels[1].Stars,
              balance.Levels[0].RequirementStar)
        << "the two spaces complete the first level";
    // Past the mission chain, whose flights would hold the avatar; the test switches the two
    // points on as the chain's missions do.
    SaveAtMission(ChainLength());
    LoadGame();
    // A bag holding both spaces' prices; the avatar pays them at their pads through the stick.
    game::GameController& game = *game::GameController::Instance();
    // With both prices added in advance, the bag must end at start minus the two prices, whatever
    // money the game began with.
    game.AddMoney(firstPrice + secondPrice);
    const std::int32_t start = Money();
    game::LevelUpPanel& window = *game.levelUpPanel;

    for (const char* key : {kFirstSpace, "Space 1.3"}) {
        SCOPED_TRACE(key);
        game::UnlockPoint* space = Point(key);
        ASSERT_NE(space, nullptr);
        // No mission runs past the chain's end, so nothing else would put this pad up for sale.
        space->SetActive();
        ASSERT_TRUE(WalkTo(space->GetNode().Position()));
        ASSERT_TRUE(RunUntil([&] { return space->PointData().LevelIndex == 1; }, 5.0));
        // The show and the star awards are waited for together. The level-up window follows the
        // stars shown on the bar, so looking for it earlier would be too soon.
        ASSERT_TRUE(
            RunUntil([&] { return !space->IsProcessing() && game.HasStarRewards() == 0; }, 15.0))
            << "the show ends and its stars land on the level bar";
    }
    // A reference to the live record: the checks at the end of the test read its later state
    // through it.
    const game::WorldLeveData& level = game::WorldDataController::Instance()->Data().LevelData;
    EXPECT_EQ(level.LevelIndex, 1);
    EXPECT_EQ(level.CurrentLevelIndex(), 1);
    EXPECT_EQ(Money(), start - firstPrice - secondPrice);
    ASSERT_TRUE(window.IsOpen()) << "the level-up window waits for its reward to be collected";
    EXPECT_EQ(game.HasLevelUp(), 1);

    // The player taps the window's Collect button.
    engine::SceneObject* collect = Part(std::string(HudWindows::kLevelUpName),
                                        "Window/" + std::string(HudWindows::kRewardButtonName));
    ASSERT_NE(collect, nullptr);
    // The rectangle's centre is used as the pointer's position without conversion, as the
    // interface is laid out in screen pixels.
    const Vec3 button = collect->GetComponent<engine::RectNode>()->WorldCenter();
    // A tap takes two frames: pressed in the first and released at the same spot in the second.
    // The window is checked after the release.
    engine::Input::SetPointer(true, Vec2(button.x, button.y));
    world.Step();
    engine::Input::SetPointer(false, Vec2(button.x, button.y));
    world.Step();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(game.HasLevelUp(), 0);

    const std::int32_t reward = balance.Levels[0].RewardCount;
    // The reward arrives as flying pieces, so the full amount is in the bag only some time after
    // the tap.
    ASSERT_TRUE(RunUntil([&] { return Money() == start - firstPrice - secondPrice + reward; }, 5.0))
        << "money " << Money();
    const auto* counters = engine::SceneObject::Find(HudBuilder::kCollectedItemsName)
                               ->GetComponent<game::CollectedItemDisplayController>();
    const game::CollectedItemDisplay* plus = counters->FindDisplay(game::ItemType::kMoney);
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->GetComponent<game::ItemDisplay>()->text->GetText(),
              "+" + std::to_string(reward))
        << "the reward's pieces add up in the plus counter";
    // One second more with nothing to do, in which a second payment of the reward would show.
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(Money(), start - firstPrice - secondPrice + reward) << "the reward is paid once";
    EXPECT_EQ(level.Stars, 0);
    EXPECT_EQ(level.CurrentStars(), 0);
    EXPECT_EQ(game.HasStarRewards(), 0);
}

// Nothing is saved before the load, and that is what makes this a new game, in contrast to the
// test with an empty world record.
TEST_F(GameplayScenarioTest, ANewGameStartsWithTheFirstAreaAndSpaceBuiltWithoutAShow) {
    LoadGame();
    engine::SceneObject* area = engine::SceneObject::Find("Cinema Area 1");
    engine::SceneObject* space = Part("Cinema Area 1", "Spaces/Space 1.1");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(space, nullptr);
    for (engine::SceneObject* place : {area, space}) {
        const auto* built = place->GetComponent<game::UnlockableObject>();
        ASSERT_NE(built, nullptr) << place->Name();
        EXPECT_TRUE(built->IsUnlock()) << place->Name();
        game::UnlockPoint* point = Point(place->Name());
        ASSERT_NE(point, nullptr) << place->Name();
        EXPECT_FALSE(point->IsActive()) << "no pad for what is built: " << place->Name();
        EXPECT_FALSE(point->IsProcessing()) << "no show: " << place->Name();
    }
    EXPECT_TRUE(area->GetComponent<game::CinemaArea>()->IsAvailable()) << "a car has a space";
    // Only the first mission's camera flight holds the avatar.
    const game::WorldMissionType* mission = game::WorldMissionController::Instance()->CurrentMission();
    ASSERT_NE(mission, nullptr);
    // The two flags are compared with each other instead of with a fixed answer. Whether the
    // flight is still going on does not matter, but a hold from anything else would show.
    EXPECT_EQ(game::CharacterController::Instance()->IsMoveDisabled(), mission->IsFocusing());
}

TEST_F(GameplayScenarioTest, TheFirstAreasScreensOfferFilmTypesWhoseChoiceSetsTheTicketPrice) {
    const Balance& balance = Balance::Current();
    ASSERT_FALSE(balance.CinemaUpgrades.empty());
    LoadGame();
    game::UnlockPoint* point = Point("Cinema Area 1");
    ASSERT_NE(point, nullptr);
    // One level builds the area and each upgrade adds another: two upgrades make three levels.
    EXPECT_EQ(point->Levels.size(), 1 + balance.CinemaUpgrades.size());
    auto* cinema = dynamic_cast<game::UnlockableObjectWithSelectableType*>(point->UnlockableObject);
    ASSERT_NE(cinema, nullptr);
    const game::CinemaArea* area = game::CinemaArea::GetCinemaArea("Cinema Area 1");
    ASSERT_NE(area, nullptr);
    // At level 1 no upgrade is bought, so the price comes from the road's balance and not from the
    // upgrade table.
    EXPECT_EQ(area->TicketPrice, RoadBalance::Current().TicketPrice) << "the first screen's film";

    // The first upgrade's screen, as at the start of a game that has paid it.
    point->PointData().LevelIndex = 2;
    // The level was written straight into the record, so the place has to be told to follow it.
    // Index 2 is the built area, 1, plus the first upgrade, which is entry 0 of the upgrade table.
    cinema->UpdateVariant();
    game::UnlockableObjectVariantWithSelectableType* screen = cinema->CurrentSelectableVariant();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Types.size(), balance.CinemaUpgrades[0].Tickets.size());
    EXPECT_EQ(area->TicketPrice, balance.CinemaUpgrades[0].Tickets[0]) << "the stored type 0";
    // The area's screen shows the film of the type chosen or previewed.
    const engine::Node* quad = area->Object().GetNode().Find("Screen/Picture");
    ASSERT_NE(quad, nullptr);
    // Fetched once, as a change of film recolours this same material; the colours below are all
    // read through this pointer.
    const engine::Material* shown =
        quad->Object().GetComponent<engine::MeshRenderer>()->GetMaterial();
    // A copy of the colour, so it keeps the first film's value while the material changes.
    const engine::Vec4 firstFilm = shown->Color();
    // Raised by hand in place of the panel: 1 shows the second film, and 0 then has to bring the
    // first film's colour back.
    screen->OnSelectTypeEvent.Invoke(1);
    EXPECT_EQ(area->TicketPrice, balance.CinemaUpgrades[0].Tickets[1]);
    EXPECT_NE(shown->Color(), firstFilm);
    screen->OnSelectTypeEvent.Invoke(0);
    EXPECT_EQ(shown->Color(), firstFilm);
    screen->OnSelectTypeEvent.Invoke(1);
    EXPECT_NE(area->TipCount(), 0) << "every screen shows a film with tips";
    const std::int32_t tips = balance.CinemaUpgrades[0].TipCount;
    // A level with a tip count of its own uses it, and a count of 0 falls back to the road's: 3
    // gives 3, while 0 gives the value of RoadBalance.
    EXPECT_EQ(area->TipCount(), tips > 0 ? tips : RoadBalance::Current().TipCount)
        << "its level's tips";

    EXPECT_FALSE(point->IsActive()) << "the upgrades wait for their missions";
}

TEST_F(GameplayScenarioTest, TheLaterAreasWaitUnbuiltAndEachLevelsScreenSetsItsTicketAndTips) {
    const Balance& balance = Balance::Current();
    ASSERT_FALSE(balance.LaterCinemaAreas.empty());
    LoadGame();
    for (const Balance::LaterCinemaArea& sold : balance.LaterCinemaAreas) {
        SCOPED_TRACE(sold.Place);
        game::UnlockPoint* point = Point(sold.Place);
        ASSERT_NE(point, nullptr);
        EXPECT_FALSE(point->IsActive()) << "the area waits for its mission";
        // Unlike the first area, a later one has no level outside its table: building it is
        // already entry 0.
        ASSERT_EQ(point->Levels.size(), sold.Levels.size());
        auto* cinema =
            dynamic_cast<game::UnlockableObjectWithSelectableType*>(point->UnlockableObject);
        ASSERT_NE(cinema, nullptr);
        // A hidden area is found through what builds it: name look-ups skip hidden objects.
        auto* area = cinema->GetComponent<game::CinemaArea>();
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(area->IsAvailable()) << "not built in a new game";
        ASSERT_EQ(area->Stores.size(), 1u) << "its own store serves it";
        // The record counts levels from 1, so entry 0 of the table is checked with a LevelIndex of
        // 1. Raising the index by hand and updating the variant saves paying for each level.
        for (size_t level = 0; level < sold.Levels.size(); ++level) {
            point->PointData().LevelIndex = static_cast<std::int32_t>(level) + 1;
            cinema->UpdateVariant();
            // No type has been chosen, so the price is that of the first type, entry 0.
            EXPECT_EQ(area->TicketPrice, sold.Levels[level].Tickets[0]) << "level " << level + 1;
            EXPECT_EQ(area->TipCount(), sold.Levels[level].TipCount > 0
                                            ? sold.Levels[level].TipCount
                                            : RoadBalance::Current().TipCount);
        }
        // The loop left the area at its highest level, so it must now count as built.
        EXPECT_TRUE(area->IsAvailable());
    }
}

// The first upgrade's show offers the film types on a strip: a drag by the pointer centres the
// second type, which is drawn larger and previewed, and choosing it sets its ticket price.
TEST_F(GameplayScenarioTest, TheFilmTypeStripCentresTheDraggedTypeWhichTheChoiceTakes) {
    const Balance& balance = Balance::Current();
    game::WorldData saved = AtMission(ChainLength());
    // Saved as being for sale, because past the chain's end no mission would switch the pad on.
    saved.GetUnlockPointData("Cinema Area 1").IsActive = true;
    corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
    LoadGame();
    game::UnlockPoint* point = Point("Cinema Area 1");
    ASSERT_NE(point, nullptr);
    auto* cinema = dynamic_cast<game::UnlockableObjectWithSelectableType*>(point->UnlockableObject);
    ASSERT_NE(cinema, nullptr);
    const game::UnlockPointLevelInfo* upgrade = point->CurrentLevelInfo();
    ASSERT_NE(upgrade, nullptr);
    // One piece worth the full price is sent straight to the point, which receives it as it would
    // the avatar's money. That leaves the walk and the flow of small pieces out of this test.
    game::ItemObject* payment = game::GameController::Instance()->SpawnItem(
        AvatarPosition(), game::ItemType::kMoney, upgrade->RequiredPrice);
    ASSERT_NE(payment, nullptr);
    payment->Send(*point);
    // After the payment the show runs up to the question and then waits; it goes no further until
    // a type is chosen.
    ASSERT_TRUE(RunUntil([&] { return cinema->IsWaitingForType(); }, 20.0)) << "the show asks";

    game::TypeSelectPanel* panel = game::TypeSelectPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->strip, nullptr);
    uikit::ScrollRectSnap& strip = *panel->strip;
    const std::vector<int>& tickets = balance.CinemaUpgrades[0].Tickets;
    ASSERT_EQ(panel->Displays().size(), tickets.size());
    ASSERT_GE(tickets.size(), 2u);
    game::UnlockableObjectVariantWithSelectableType* screen = cinema->CurrentSelectableVariant();
    std::vector<int> previews;
    // Listens before the panel has settled, so a preview of the first type on opening would also
    // land in the list and break the comparison below.
    screen->OnSelectTypeEvent.Add([&previews](int type) { previews.push_back(type); });
    world.Run(0.5);
    EXPECT_EQ(strip.CurrentElementIndex(), 0) << "the panel opens on the first type";

    // A slow drag leftwards by most of one entry's width, then a release.
    const Vec2 start(strip.Viewport()->WorldCenter());
    // The distance between the centres of two neighbouring entries, measured on the laid-out strip
    // so that the drag fits its real size.
    const float step = panel->Displays()[1]->GetNode().Position().x -
                       panel->Displays()[0]->GetNode().Position().x;
    engine::Input::SetPointer(true, start);
    world.Step();
    // Ten moves of 0.07 of a step make 0.7 of a step: past the halfway mark to the second entry
    // and far from the third. Small moves keep the drag slow, so the snap goes by position.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::SetPointer(true, start - Vec2(0.07f * step * static_cast<float>(i), 0.0f));
        world.Step();
    }
    // Released where the last move ended, since a jump at the end would count as a further, faster
    // move.
    engine::Input::SetPointer(false, start - Vec2(0.7f * step, 0.0f));
    world.Step();
    world.Run(1.0);

    EXPECT_EQ(strip.CurrentElementIndex(), 1) << "it snaps to the nearest type";
    const engine::Node& second = panel->Displays()[1]->GetNode();
    EXPECT_NEAR(second.Position().x, start.x, 1.0f) << "centred";
    EXPECT_NEAR(second.LocalScale().x, 1.0f, 0.01f) << "full size at the centre";
    EXPECT_GT(second.LocalScale().x, panel->Displays()[0]->GetNode().LocalScale().x + 0.1f)
        << "the centred type is drawn larger";
    // The list must hold exactly one entry, so a preview repeated during the drag or the snap
    // fails as well.
    EXPECT_EQ(previews, std::vector<int>{1}) << "the centred type is previewed";
    EXPECT_TRUE(cinema->IsWaitingForType()) << "a preview chooses nothing";

    // The click on the centred entry is what chooses; only then does the place stop waiting and
    // take the ticket price and type index.
    panel->Displays()[static_cast<size_t>(strip.CurrentElementIndex())]->SelectClick();
    EXPECT_FALSE(cinema->IsWaitingForType());
    EXPECT_EQ(game::CinemaArea::GetCinemaArea("Cinema Area 1")->TicketPrice, tickets[1]);
    EXPECT_EQ(cinema->Data().TypeIndex, 1);
}

// An empty world record is not the same as no record: here the game finds a save, so the starting
// places are built after the load and with their show, not silently as in a new game.
TEST_F(GameplayScenarioTest, ASaveWithoutTheStartingPlacesBuildsThemForFree) {
    corelib::SaveStore::Write(GameScene::kWorldDataKey, game::WorldData{}.ToJson());
    LoadGame();
    for (const char* key : {"Cinema Area 1", "Space 1.1"}) {
        game::UnlockPoint* point = Point(key);
        ASSERT_NE(point, nullptr) << key;
        // Both are needed, since a place can count as unlocked while its show is still running.
        ASSERT_TRUE(RunUntil([&] { return point->IsUnlock() && !point->IsProcessing(); }, 10.0))
            << key << " is built with its show";
        EXPECT_FALSE(point->IsActive()) << key;
    }
    EXPECT_EQ(game::WorldDataController::Instance()->Data().LevelData.Stars, 0)
        << "a free start earns no stars";
    // The chain's first missions found no cinema area yet and were skipped; the one that
    // starts flies the camera over its point.
    EXPECT_TRUE(RunUntil([] { return !game::CharacterController::Instance()->IsMoveDisabled(); },
                         20.0));
}

TEST_F(GameplayScenarioTest, TheRoadsStationsHaveTheAvatarsPads) {
    LoadGame();
    struct Station {
        const char* root;
        const char* place;
        const char* kind;
    };
    // Each row gives the root, the path of the pad below it and the pad's kind. The places that
    // are not built yet are found through their unlock points.
    const Station stations[] = {
        {"Box Office", "Sell Point", PadKit::kFillPad},
        {"Cinema Area 1", "Spaces/Space 1.1/Cleaning Point", PadKit::kFillPad},
        {"Cinema Area 1", "Spaces/Space 1.6/Cleaning Point", PadKit::kFillPad},
        {"Store 1", "Input Point", PadKit::kGivePad},
        {"Store 1", "Output Point", PadKit::kTakePad},
        {"Car Wash", "Supply Point", PadKit::kGivePad},
    };
    for (const Station& station : stations) {
        engine::SceneObject* object = Part(station.root, station.place);
        ASSERT_NE(object, nullptr);
        const auto* pad = object->GetComponent<game::StopPoint>();
        ASSERT_NE(pad, nullptr) << station.root << "/" << station.place;
        // The kind is held in PointName, apart from the object's own name, which is why the two
        // are compared separately.
        EXPECT_EQ(pad->PointName, station.kind) << station.root << "/" << station.place;
    }
}

TEST_F(GameplayScenarioTest, TheAvatarServesACarsWholeVisitAndEveryUnitItPaidIsKept) {
    // Past the mission chain, which would litter the space and hold the avatar meanwhile.
    SaveAtMission(ChainLength());
    LoadGame();
    engine::SceneObject* sell = Part("Box Office", "Sell Point");
    engine::SceneObject* spaceObject = Part("Cinema Area 1", "Spaces/Space 1.1");
    ASSERT_NE(sell, nullptr);
    ASSERT_NE(spaceObject, nullptr);
    // The space holds its litter and its pile, so the places the visit touches are reached from
    // here and not by name.
    game::CarArea& space = *spaceObject->GetComponent<game::CarArea>();
    game::ClearableArea& litter = *space.ClearableArea;
    game::ItemStackGrid& spacePile = *space.ItemStackGrid;
    game::ItemStackGrid& officePile = *game::ItemStackGrid::GetItemStackGrid("Box Office Money");
    game::ItemStackGrid& startMoney = *game::ItemStackGrid::GetItemStackGrid("Start Money");
    const RoadStats& stats = *RoadStats::Instance();
    bool parked = false;
    // The arrival is a single event, so it is remembered in a flag that the wait below can ask
    // for.
    space.OnCarArrivedEvent.Add([&parked] { parked = true; });

    // Cars pay only onto piles and only the avatar takes from them: nothing appears or vanishes.
    const std::int64_t kept = MoneyKept();
    double firstDrift = -1.0;
    std::int64_t drift = 0;
    afterFrame = [&] {
        const std::int64_t expected = kept + stats.Totals().moneyPaidByCars;
        // Checked on every frame of the waits and walks. Only the first mismatch is stored, with
        // its time and size, as later ones may just follow from it.
        if (firstDrift < 0.0 && MoneyKept() != expected) {
            firstDrift = engine::Time::GameTime();
            drift = MoneyKept() - expected;
        }
    };

    // The avatar stays on the pad through the waits below, so a second car could be served if a
    // space were free.
    ASSERT_TRUE(WalkTo(sell->GetNode().Position())) << "the ticket pad is reachable";
    ASSERT_TRUE(RunUntil([&] { return stats.Totals().ticketsSold == 1; }, 60.0))
        << "cars " << stats.Totals().carsSpawned;
    ASSERT_TRUE(RunUntil([&] { return parked; }, 60.0)) << "the car drives to its space";
    ASSERT_TRUE(RunUntil([&] { return litter.IsDirty(); }, 30.0)) << "the film ends";
    // The car is gone from the space before it has left the site, so the two are waited for one
    // after the other.
    ASSERT_TRUE(RunUntil([&] { return space.Car() == nullptr; }, 10.0)) << "the car drives off";
    ASSERT_TRUE(RunUntil([&] { return stats.Totals().carsLeft == 1; }, 30.0))
        << "the car reaches the exit";
    EXPECT_GT(spacePile.Data().ItemCount, 0) << "a tip lies on the space's pile";
    // The single built space still holds its litter, so the next car gets no ticket although the
    // avatar stands ready to sell.
    EXPECT_EQ(stats.Totals().ticketsSold, 1) << "no space for a second car";

    // The pad that clears the litter is a point of its own, so the walk goes there and not to the
    // centre of the space.
    ASSERT_TRUE(WalkTo(litter.TimeProggressPoint()->GetNode().Position()));
    ASSERT_TRUE(RunUntil([&] { return !litter.IsDirty(); }, 20.0)) << "standing clears it";

    for (game::ItemStackGrid* pile : {&spacePile, &officePile}) {
        ASSERT_TRUE(WalkTo(pile->GetNode().Position())) << pile->Key;
        ASSERT_TRUE(RunUntil([&] { return pile->Data().ItemCount == 0; }, 10.0))
            << pile->Key << " still holds " << pile->Data().ItemCount;
    }
    // All but the untouched start money is now in the bag.
    const std::int64_t startPile = startMoney.Data().ItemCount;
    // The sum from the start holds the bag and the start pile. With 20 in the bag, 30 on the start
    // pile and 12 paid by cars, the bag must end at 50 - 30 + 12 = 32.
    ASSERT_TRUE(
        RunUntil([&] { return Money() == kept - startPile + stats.Totals().moneyPaidByCars; }, 5.0))
        << "the last pieces land in the bag";

    EXPECT_GE(stats.Totals().moneyPaidByCars, RoadBalance::Current().TicketPrice + 1)
        << "the ticket and a tip";
    // The time is still negative if no frame saw a mismatch; otherwise the message tells when the
    // sum first went wrong and by how much.
    EXPECT_LT(firstDrift, 0.0) << "money kept drifted by " << drift << " at " << firstDrift << " s";
}

TEST_F(GameplayScenarioTest, TheAvatarCarriesASnackFromTheStoreToTheCarThatOrdered) {
    game::WorldData saved = AtMission(ChainLength());
    saved.GetUnlockPointData("Store 1").LevelIndex = 1;
    // Gives the store six units in stock, so the snacks can be fetched without supplying it first.
    saved.GetIntValueData("Store 1").Value = 6;
    corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
    LoadGame();
    engine::SceneObject* sell = Part("Box Office", "Sell Point");
    engine::SceneObject* output = Part("Store 1", "Output Point");
    ASSERT_NE(sell, nullptr);
    ASSERT_NE(output, nullptr);
    game::CarArea& space =
        *Part("Cinema Area 1", "Spaces/Space 1.1")->GetComponent<game::CarArea>();
    const game::VerticalItemStack& carried =
        *game::CharacterController::Instance()->GetComponentInChildren<game::VerticalItemStack>();
    const RoadStats& stats = *RoadStats::Instance();
    // The table's level 0 is what a new player can carry; the test follows the table and not a
    // number of its own.
    const int capacity = static_cast<int>(UpgradeTables::Capacity().ValueAt(0));

    // An order lapses in 8 s, so the snacks are fetched first.
    ASSERT_TRUE(WalkTo(output->GetNode().Position()));
    ASSERT_TRUE(RunUntil([&] { return carried.Count() == capacity; }, 5.0))
        << "carrying " << carried.Count();
    ASSERT_TRUE(WalkTo(sell->GetNode().Position()));
    // Car is asked first, as the space has none until one has parked.
    ASSERT_TRUE(RunUntil([&] { return space.Car() && space.Car()->HasOrder(); }, 60.0))
        << "the parked car orders; tickets " << stats.Totals().ticketsSold;
    // The car is kept by reference, because the checks after the delivery are about this car,
    // whatever the space holds by then.
    game::CarController& car = *space.Car();
    ASSERT_TRUE(car.OrderStopPoint->Object().ActiveInHierarchy()) << "its pad shows";

    ASSERT_TRUE(WalkTo(car.OrderStopPoint->GetNode().Position())) << "the pad is reachable";
    ASSERT_TRUE(RunUntil([&] { return stats.Totals().snacksDelivered == 1; }, 3.0));
    // Only one snack may go: the order is for one, though the avatar arrives with a full column.
    EXPECT_EQ(carried.Count(), capacity - 1);
    EXPECT_FALSE(car.OrderStopPoint->Object().ActiveInHierarchy()) << "the order is closed";
    EXPECT_TRUE(RunUntil(
        [&] { return space.ItemStackGrid->Data().ItemCount == game::CarController::kSnackPrice; },
        3.0))
        << "the car pays for its snack onto its space's pile";
}

TEST_F(GameplayScenarioTest, TheAvatarRunsWhenItMovesAndCarriesItsColumnInItsHands) {
    game::WorldData saved = AtMission(ChainLength());
    saved.GetUnlockPointData("Store 1").LevelIndex = 1;
    saved.GetIntValueData("Store 1").Value = 6;
    corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
    LoadGame();
    game::CharacterController& avatar = *game::CharacterController::Instance();
    const engine::Animator* animator = avatar.GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const engine::Node& arm = *avatar.GetNode().Find("Model/Left Arm");
    const engine::Node& head = *avatar.GetNode().Find("Model/Head");
    const game::VerticalItemStack& carried =
        *avatar.GetComponentInChildren<game::VerticalItemStack>();
    // Looks at the base layer only; the arms that carry have a layer of their own.
    const auto running = [&] { return animator->GetCurrentStateInfo(0).IsName(FigureKit::kRunState); };
    // Standing with no cross-fade in progress. In the middle of one the arm's rotation is a
    // mixture and would not do for a comparison.
    const auto settled = [&] { return !animator->IsInTransition(0) && !running(); };
    ASSERT_TRUE(RunUntil(settled, 1.0)) << "standing at the start";
    // Copied before the avatar has taken anything, as the pose to compare with later.
    const engine::Quat emptyHanded = arm.LocalRotation();

    const Vec3 output = Part("Store 1", "Output Point")->GetNode().Position();
    bool ran = false;
    // Keeps a run seen in any frame. The state being faded to counts too, so a run is noticed from
    // its beginning.
    afterFrame = [&] { ran = ran || running() || animator->GetNextStateInfo(0).IsName(FigureKit::kRunState); };
    ASSERT_TRUE(WalkTo(output));
    afterFrame = nullptr;
    EXPECT_TRUE(ran) << "the run plays on the way";
    // Goods are taken faster than one flies, so the bottom one is waited for to land.
    const auto landed = [&] { return !carried.Items().front()->IsLerping(); };
    // The count is tested before the bottom item is read, because an empty column has no front
    // element.
    ASSERT_TRUE(RunUntil([&] { return settled() && carried.Count() > 1 && landed(); }, 5.0))
        << "standing with a column; carrying " << carried.Count();
    EXPECT_FALSE(avatar.IsMove());
    // The result is not used: this just gives the cross-fade up to a second, and the check after
    // it decides.
    RunUntil([&] { return !animator->IsInTransition(FigureKit::kCarryLayer); }, 1.0);
    EXPECT_TRUE(animator->GetCurrentStateInfo(FigureKit::kCarryLayer).IsName(FigureKit::kCarryState));
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // the absolute value is taken because q and -q are the same rotation. Below 0.95 means the arm
    // has turned by more than about 36 degrees.
    EXPECT_LT(std::abs(glm::dot(emptyHanded, arm.LocalRotation())), 0.95f)
        << "the arms are held forward";
    // The head's position is its centre, so half of its size leads down to its lower edge.
    const float headBottom = head.Position().y - 0.5f * FigureKit::kHeadSize;
    EXPECT_LT(carried.Items().front()->GetNode().Position().y, headBottom)
        << "the column stands on the hands, not in the head";
}

TEST_F(GameplayScenarioTest, EveryPadShowsItsItemOrARingThatFollowsItsPoint) {
    LoadGame();
    // The second argument of the look-up below brings in hidden objects, so pads of places not
    // built yet are checked as well.
    std::vector<game::StopPoint*> pads;
    for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots())
        root->Object().GetComponentsInChildren(pads, true);
    // What each pad deals in, where the site says so itself.
    std::map<const game::StopPoint*, const game::ItemType*> dealt;
    std::vector<game::ItemSourcePoint*> sources;
    std::vector<game::StoreController*> stores;
    for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots()) {
        root->Object().GetComponentsInChildren(sources, true);
        root->Object().GetComponentsInChildren(stores, true);
    }
    for (const game::ItemSourcePoint* source : sources)
        dealt[source->GetComponent<game::StopPoint>()] = source->ItemType;
    for (const game::StoreController* store : stores) {
        // A store has two pads that deal in different goods, so each is entered with its own item.
        dealt[store->InStopPoint] = store->InItem;
        dealt[store->OutStopPoint] = store->OutItem;
    }
    const ItemCatalog& catalog = ItemCatalog::Current();
    // Finds the item whose icon paint is this very material, comparing addresses and not looks. It
    // gives null for a sign without a material or with one that belongs to no item.
    const auto kindOfSign = [&](const engine::Material* paint) -> const game::ItemType* {
        for (const game::ItemType* type : catalog.Items().Items) {
            if (paint && catalog.IconPaint(type->ItemName).get() == paint)
                return type;
        }
        return nullptr;
    };
    int signs = 0;
    int rings = 0;
    for (game::StopPoint* pad : pads) {
        const std::string kind = pad->PointName;
        const std::string name = pad->Object().Name();
        if (kind == PadKit::kFillPad) {
            auto* point = pad->GetComponent<game::TimeProggressPoint>();
            engine::Node* node = pad->GetNode().Find(PadKit::kRingName);
            ASSERT_NE(node, nullptr) << name << " has a ring";
            auto* ring = node->Object().GetComponent<game::ProgressRing>();
            ASSERT_NE(ring, nullptr);
            ASSERT_EQ(ring->Point, point);
            // A ring of a place not built yet starts following once it is built.
            if (!pad->Object().ActiveInHierarchy())
                continue;
            // The point's real progress is put back after the trial values, so the game goes on
            // from where it was.
            const float before = point->Proggress();
            for (const float progress : {0.0f, 0.5f, 1.0f}) {
                point->SetProggress(progress);
                const auto shown = std::count_if(
                    ring->Segments.begin(), ring->Segments.end(),
                    [](const engine::SceneObject* segment) { return segment->ActiveSelf(); });
                // The number of lit segments is the progress times the ring's segments, rounded to
                // the nearest whole. A ring of 12 would light 0, 6 and 12 for the three values.
                EXPECT_EQ(shown, std::lround(progress * PadKit::kRingSegments))
                    << name << " at " << progress;
            }
            point->SetProggress(before);
            ++rings;
        } else if (kind == PadKit::kTakePad || kind == PadKit::kGivePad) {
            engine::Node* sign = pad->GetNode().Find(std::string(PadKit::kVisualName) + "/" +
                                                     PadKit::kSignName);
            ASSERT_NE(sign, nullptr) << name << " has a sign";
            auto* renderer = sign->Object().GetComponent<engine::MeshRenderer>();
            ++signs;
            // The bin takes goods of different kinds, so its sign shows no item and is compared
            // with the bin's own icon.
            if (name == "Bin Pad") {
                EXPECT_EQ(renderer->GetMaterial(), catalog.IconPaint(ItemIcons::kBin).get())
                    << "the bin's pad shows a dustbin";
                continue;
            }
            const game::ItemType* shown = kindOfSign(renderer->GetMaterial());
            EXPECT_NE(shown, nullptr) << name << " shows an item's icon";
            // Asked with contains first, because reading a missing key with brackets would insert
            // a null item and compare with that.
            if (dealt.contains(pad)) {
                EXPECT_EQ(shown, dealt[pad]) << name;
            }
        }
    }
    // Lower limits for both counts, since a loop that met no pads at all would otherwise pass.
    EXPECT_GE(rings, 1) << "the ticket pad";
    EXPECT_GE(signs, 6);
}

TEST_F(GameplayScenarioTest, TheAvatarSuppliesTheStoreAndTheCarWashFromTheStands) {
    game::WorldData saved;
    // The store and the wash are built by the save but get no stock, so both start empty and what
    // they hold at the end comes from the avatar.
    for (const char* built : {"Cinema Area 1", "Space 1.1", "Store 1", "Car Wash"})
        saved.GetUnlockPointData(built).LevelIndex = 1;
    corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
    LoadGame();
    const game::VerticalItemStack& carried =
        *game::CharacterController::Instance()->GetComponentInChildren<game::VerticalItemStack>();
    const int capacity = static_cast<int>(UpgradeTables::Capacity().ValueAt(0));
    struct Delivery {
        const char* stand;
        const char* venue;
        const char* pad;
        // A function and not a number, as the stock is read again and again while items arrive;
        // the two venues keep it in different places.
        std::function<std::int32_t()> stock;
    };
    game::StoreController* store =
        Part("Store 1", "Output Point")->GetComponent<game::StoreItemSource>()->storeController;
    game::CarWashController* wash = game::CarWashController::Instance();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(wash, nullptr);
    const Delivery deliveries[] = {
        {"Supply Corn", "Store 1", "Input Point", [store] { return store->StoreData()->Value; }},
        {"Supply Soap", "Car Wash", "Supply Point", [wash] { return wash->Data()->Value; }},
    };
    for (const Delivery& delivery : deliveries) {
        engine::SceneObject* take = Part(delivery.stand, "Take Pad");
        engine::SceneObject* give = Part(delivery.venue, delivery.pad);
        ASSERT_NE(take, nullptr);
        ASSERT_NE(give, nullptr);
        // The sign over the pad says the venue is empty: red, and its count at nothing.
        const engine::Node* signNode = give->GetNode().Find("Stock Sign");
        ASSERT_NE(signNode, nullptr) << delivery.venue;
        const engine::SceneObject& sign = signNode->Object();
        // The red mark is a child of the display, and being empty is told by its image being
        // enabled, not by the object being shown.
        const engine::Image* empty = sign.GetComponentInChildren<game::ItemDisplay>()
                                         ->Object()
                                         .GetNode()
                                         .Find("Empty")
                                         ->Object()
                                         .GetComponent<engine::Image>();
        const engine::Text* count = sign.GetComponentInChildren<game::ItemDisplay>()->text;
        EXPECT_TRUE(sign.ActiveInHierarchy()) << delivery.venue << "'s sign shows once built";
        EXPECT_TRUE(empty->Enabled()) << delivery.venue;
        // The text holds the stock before a slash, and only that part is compared: "4/20" gives
        // "4". Without a slash the whole text is taken.
        const auto shown = [count] {
            return count->GetText().substr(0, count->GetText().find('/'));
        };
        EXPECT_EQ(shown(), "0") << delivery.venue;
        // The stands' pads lie side by side: each is come to from the open side, not past the
        // others.
        const Vec3 pad = take->GetNode().Position();
        ASSERT_TRUE(WalkTo(pad + Vec3(0.0f, 0.0f, kStandApproach))) << delivery.stand;
        ASSERT_TRUE(WalkTo(pad)) << delivery.stand;
        // The stand must fill the hands completely, as the stock expected below is exactly one
        // full load.
        ASSERT_TRUE(RunUntil([&] { return carried.Count() == capacity; }, 5.0))
            << delivery.stand << ": carrying " << carried.Count();
        ASSERT_TRUE(WalkTo(give->GetNode().Position())) << delivery.venue;
        ASSERT_TRUE(RunUntil([&] { return carried.Count() == 0; }, 5.0))
            << delivery.venue << ": still carrying " << carried.Count();
        // The hands are empty before the last item has landed, so the stock is given some more
        // time to reach the full load.
        EXPECT_TRUE(RunUntil([&] { return delivery.stock() == capacity; }, 3.0))
            << delivery.venue << " holds " << delivery.stock();
        EXPECT_FALSE(empty->Enabled()) << delivery.venue << " is no longer empty";
        EXPECT_EQ(shown(), std::to_string(capacity)) << delivery.venue;
    }
    // The sign exists in the store's hidden part and is found through the unlock point, so this
    // check is about its being hidden and not about its being absent.
    const engine::Node* unbuilt = Part("Store 2", "Input Point")->GetNode().Find("Stock Sign");
    ASSERT_NE(unbuilt, nullptr);
    EXPECT_FALSE(unbuilt->Object().ActiveInHierarchy()) << "an unbuilt store shows no stock";
}

// A full column shows "MAX" over its top, so a take pad that gives nothing more says why;
// handing an item over makes room and the sign goes.
TEST_F(GameplayScenarioTest, AFullColumnShowsMaxOverItsTopUntilThereIsRoomAgain) {
    game::WorldData saved;
    for (const char* built : {"Cinema Area 1", "Space 1.1", "Store 1"})
        saved.GetUnlockPointData(built).LevelIndex = 1;
    corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
    LoadGame();
    game::CharacterController& avatar = *game::CharacterController::Instance();
    const game::VerticalItemStack& carried =
        *avatar.GetComponentInChildren<game::VerticalItemStack>();
    // The sign hangs under the avatar itself, so it moves along with the column.
    const engine::Node* found = avatar.GetNode().Find(PadKit::kMaxSignName);
    ASSERT_NE(found, nullptr);
    const engine::SceneObject& sign = found->Object();
    const int capacity = static_cast<int>(UpgradeTables::Capacity().ValueAt(0));
    const Vec3 take = Part("Supply Corn", "Take Pad")->GetNode().Position();
    const Vec3 give = Part("Store 1", "Input Point")->GetNode().Position();

    // Lined up first from the open side, so the straight walk to the pad does not cross the
    // neighbouring ones.
    ASSERT_TRUE(WalkTo(take + Vec3(0.0f, 0.0f, kStandApproach)));
    bool early = false;
    // Watches each frame while the column fills and keeps a single early showing, which a check at
    // the end could miss.
    afterFrame = [&] { early = early || (sign.ActiveInHierarchy() && carried.Count() < capacity); };
    ASSERT_TRUE(WalkTo(take));
    ASSERT_TRUE(RunUntil([&] { return carried.Count() == capacity; }, 5.0));
    afterFrame = nullptr;
    EXPECT_FALSE(early) << "the sign showed before the column was full";
    ASSERT_TRUE(RunUntil([&] { return sign.ActiveInHierarchy(); }, 0.5)) << "MAX shows";
    // The top item counts as carried while it is still flying, so its height is read only after it
    // has landed.
    ASSERT_TRUE(RunUntil([&] { return !carried.Items().back()->IsLerping(); }, 2.0));
    const float top = carried.Items().back()->GetNode().Position().y;
    EXPECT_GT(sign.GetNode().Position().y, top) << "over the column's top";
    // An upper limit as well, so that a sign left floating far above the column does not pass.
    EXPECT_LT(sign.GetNode().Position().y, top + 1.5f) << "not far over it";

    ASSERT_TRUE(WalkTo(give));
    // One item handed over is enough to make room; the column need not be empty for the sign to
    // go.
    ASSERT_TRUE(RunUntil([&] { return carried.Count() < capacity; }, 5.0));
    EXPECT_TRUE(RunUntil([&] { return !sign.ActiveInHierarchy(); }, 0.5)) << "room again";
}

// The game's process plays a minute on the real store and kills itself with no closing save;
// the restart from that store has the space it paid for built and the bag the last periodic
// save wrote.
TEST_F(GameplayScenarioTest, AKilledGameRestartsWithThePaidSpaceAndTheBagOfItsLastSeconds) {
    // Made before the fork, so both processes know the path. The child ends by a signal or by
    // _exit and runs no destructor for it, so the parent alone removes the directory.
    engine::testing::TempDir dir;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // Text still in the output buffers would be copied into the child and could be printed twice,
    // so they are emptied before the fork.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        LastSeen seen;
        const std::string failed = PlayOnTheRealStore(dir.Path(), seen);
        char line[160];
        // Five numbers in the order in which the parent scans them, or the word "failed" with the
        // step, which the scan cannot take for numbers.
        const int length =
            failed.empty()
                ? std::snprintf(line, sizeof line, "%d %d %d %d %d", seen.spaceLevel,
                                seen.paidMoney, seen.money, seen.lowestMoney, seen.highestMoney)
                : std::snprintf(line, sizeof line, "failed: %s", failed.c_str());
        // snprintf returns the length the whole text would have had, which may be more than the
        // buffer holds, or a negative value on an error. The clamp keeps it between 0 and 159, the
        // buffer without its closing zero.
        [[maybe_unused]] const ssize_t written =
            ::write(report[1], line, static_cast<size_t>(std::clamp(length, 0, 159)));
        // Leaves without running the test framework's own ending, which belongs to the parent. The
        // exit code differs from the signal that marks a completed play.
        if (!failed.empty())
            ::_exit(1);
        ::raise(SIGKILL);
    }
    ::close(report[1]);
    std::string line;
    char buffer[160];
    // Reads until the child's end of the pipe closes with its death. This works because the parent
    // has closed its own writing end; with that open, read would wait forever.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by this signal shows that the play ran to its end. A failed step leaves by exit
    // instead, and its report is then printed in the message.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the play: " << line;
    LastSeen seen;
    // All five values must be read, so a report cut short is not mistaken for a full one.
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %d %d", &seen.spaceLevel, &seen.paidMoney,
                          &seen.money, &seen.lowestMoney, &seen.highestMoney),
              5)
        << line;
    ASSERT_EQ(seen.spaceLevel, 1);
    // Else the save at the pay alone would pass for the periodic one.
    ASSERT_GT(seen.lowestMoney, seen.paidMoney) << "the bag grew long before the kill";

    // Opened only after the child is dead, so the two processes do not use the store at the same
    // time.
    engine::testing::ScopedSqliteStore store(dir.Path());
    LoadGame();
    game::UnlockPoint* space = Point(kFirstSpace);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->PointData().LevelIndex, seen.spaceLevel);
    const auto* built = dynamic_cast<const game::UnlockableObject*>(space->UnlockableObject);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->IsUnlock()) << "the paid space is built";
    EXPECT_FALSE(space->IsActive()) << "and not for sale again";
    EXPECT_EQ(game::WorldDataController::Instance()->Data().MissionData.MissionIndex,
              kFirstSpaceMission + 1)
        << "the chain resumes after the paid space's mission";
    EXPECT_TRUE(Point("Store 1")->IsActive()) << "whose next mission puts Store 1 for sale";
    // The last periodic save may have fallen on any frame of the window, so the restart may hold
    // any amount between the least and the most seen there.
    EXPECT_GE(Money(), seen.lowestMoney) << "the killed game had " << seen.money;
    EXPECT_LE(Money(), seen.highestMoney) << "the killed game had " << seen.money;
}

TEST_F(GameplayScenarioTest, ANewPlayerFollowsTheFirstMissionsAndTheArrowLeadsOnEachTime) {
    LoadGame();
    const auto missionIndex = [] {
        return game::WorldDataController::Instance()->Data().MissionData.MissionIndex;
    };
    // Gives a target only if there is exactly one arrow. With none or several it returns null, so
    // a second arrow left behind would fail the checks.
    const auto arrowTarget = []() -> engine::Node* {
        std::vector<game::Arrow3D*> arrows;
        for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots())
            root->Object().GetComponentsInChildren(arrows);
        return arrows.size() == 1 ? arrows.front()->Target() : nullptr;
    };
    game::ClearableArea& litter = *Part("Cinema Area 1", "Spaces/Space 1.1")
                                       ->GetComponent<game::CarArea>()
                                       ->ClearableArea;
    engine::SceneObject* sell = Part("Box Office", "Sell Point");
    game::ItemStackGrid& officePile = *game::ItemStackGrid::GetItemStackGrid("Box Office Money");
    const RoadStats& stats = *RoadStats::Instance();
    ASSERT_NE(sell, nullptr);

    // 1: clear the first space, which the mission littered.
    ASSERT_EQ(missionIndex(), 0);
    EXPECT_TRUE(litter.IsDirty());
    EXPECT_EQ(arrowTarget(), &litter.GetNode());
    ASSERT_TRUE(WalkTo(litter.TimeProggressPoint()->GetNode().Position()));
    // The mission's index is waited for and not just the clean space, since the arrow moves on
    // with the chain.
    ASSERT_TRUE(RunUntil([&] { return missionIndex() == 1; }, 20.0)) << "standing clears it";
    EXPECT_EQ(arrowTarget(), &sell->GetNode()) << "on to the ticket pad";

    // 2: sell the first ticket; the camera follows the car through its short film.
    ASSERT_TRUE(WalkTo(sell->GetNode().Position(), 30.0));
    ASSERT_TRUE(RunUntil([&] { return stats.Totals().ticketsSold == 1; }, 60.0));
    // The sale alone does not finish this mission; it lasts until the car has seen its film, hence
    // the second long wait.
    ASSERT_TRUE(RunUntil([&] { return missionIndex() == 2; }, 60.0)) << "the film ends";
    EXPECT_EQ(arrowTarget(), &officePile.GetNode()) << "on to the office's money";
    EXPECT_GT(officePile.Data().ItemCount, 0) << "the ticket's money lies there";

    // 3: collect the office's money.
    ASSERT_TRUE(WalkTo(officePile.GetNode().Position(), 30.0));
    // Index 3 equals kFirstSpaceMission, the point at which the tests with a saved chain begin.
    ASSERT_TRUE(RunUntil([&] { return missionIndex() == 3; }, 20.0));
    game::UnlockPoint* space = Point(kFirstSpace);
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->IsActive()) << "the next mission puts the first space for sale";
    EXPECT_EQ(arrowTarget(), &space->GetNode()) << "and the arrow hovers over it";
    // Counts what was completed since the load, which in a new game equals the index reached.
    EXPECT_EQ(game::WorldMissionController::Instance()->CompletedThisRun(), 3);
}

TEST_F(GameplayScenarioTest, TheAvatarStartsWithTheFirstUpgradeLevels) {
    LoadGame();
    const game::CharacterController& avatar = *game::CharacterController::Instance();
    EXPECT_FLOAT_EQ(avatar.MoveSpeed, UpgradeTables::Speed().ValueAt(0));
    // Fixed numbers, unlike the line before, so a change to the tables themselves is noticed.
    // Levels count from 0: ValueAt(4) is the fifth speed and ValueAt(1) the second capacity.
    EXPECT_FLOAT_EQ(UpgradeTables::Speed().ValueAt(4), 10.0f);
    EXPECT_FLOAT_EQ(UpgradeTables::Capacity().ValueAt(1), 6.0f);
}

// Held on a stick diagonal (a world axis under the camera's heading of 45 degrees), the avatar
// glides round the corner of the built store and off the tip of the grass between the paving
// and a yard, where it used to stop dead, and never leaves the walkable ground.
TEST_F(GameplayScenarioTest, TheAvatarHeldIntoTheStoresCornerOrTheGrassEdgeGlidesAlongIt) {
    game::WorldData saved = AtMission(ChainLength());
    saved.GetUnlockPointData("Store 1").LevelIndex = 1;
    corelib::SaveStore::Write(GameScene::kWorldDataKey, saved.ToJson());
    LoadGame();
    engine::NavGrid& grid = engine::NavGrid::Instance();
    const Vec3 store = PlaceOf("Store 1");
    // Without this the first case would prove nothing, as the avatar could walk straight through
    // the place.
    ASSERT_FALSE(grid.IsWalkable(store)) << "the built store blocks its footprint";
    struct Case {
        const char* what;
        Vec3 from;
        Vec3 direction;  // on the ground
        // Where the avatar must get past along the push within a few seconds.
        float beyondZ;
    };
    // The first case starts 5 units north of the store's centre and must get 2 units south of it,
    // 7 in all; the second goes from -8 to -16.
    const Case cases[] = {
        {"into the store's north-east corner, a hair inside its side",
         store + Vec3(2.2f, 0.0f, 5.0f),
         {0.0f, 0.0f, -1.0f},
         store.z - 2.0f},
        {"into the tip of the grass west of the south-east yard",
         {16.9f, 0.0f, -8.0f},
         {0.0f, 0.0f, -1.0f},
         -16.0f},
    };
    for (const Case& c : cases) {
        // Puts the avatar down at the start, facing the push, so one case does not depend on where
        // the last one ended.
        game::CharacterController::Instance()->GetNode().SetPositionAndRotation(
            c.from, engine::Math::LookRotation(c.direction));
        ASSERT_TRUE(grid.IsWalkable(c.from)) << c.what;
        // The same turn against the camera's heading as in WalkTo, but worked out once and held.
        // Steering anew each frame would lead the avatar round the obstacle and hide a stop.
        const Vec3 stick =
            engine::Math::AngleAxis(-game::CharacterController::CameraYaw(), engine::kWorldUp) *
            c.direction;
        float travelled = 0.0f;
        Vec3 last = c.from;
        bool offGround = false;
        afterFrame = [&] {
            // Adds up the path frame by frame, so sideways gliding counts as travel too.
            travelled += glm::distance(last, AvatarPosition());
            last = AvatarPosition();
            offGround = offGround || !grid.IsWalkable(last);
        };
        Stick().SetExternalDirection(Vec2(stick.x, stick.z));
        // The push goes towards lower z, so the avatar has passed once its z is below the limit; 4
        // s must do, even with the glide.
        const bool past = RunUntil([&] { return AvatarPosition().z < c.beyondZ; }, 4.0);
        Stick().SetExternalDirection(Vec2(0.0f));
        // The hook refers to variables of this round of the loop, so it is removed before they go.
        afterFrame = {};
        EXPECT_TRUE(past) << c.what << ": stopped at " << last.x << ", " << last.z;
        EXPECT_GT(travelled, 4.0f) << c.what;
        EXPECT_FALSE(offGround) << c.what;
    }
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// A locked pad (the second store's, which needs player level 6) tells the avatar standing on it
// the level it needs, opening the popup once although two abilities serve the pad's kind, and
// closes it as the avatar steps off; the first space's pad, open to a player of level 1, still
// takes the money and never shows the popup.
TEST_F(GameplayScenarioTest, ALockedPadTellsItsLevelUntilTheAvatarStepsOffAndAnOpenOnePays) {
    SaveAtMission(kFirstSpaceMission);
    LoadGame();
    game::UnlockPoint* locked = Point("Store 2");
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(locked->CurrentLevelInfo(), nullptr);
    const int required = locked->CurrentLevelInfo()->RequiredLevel;
    // A new player is at level 1, so the pad is locked for the test only if it asks for 2 or more.
    ASSERT_GE(required, 2) << "the balance file gives the store's first level a player level";
    game::RequiredLevelInfoPopup* popup = game::RequiredLevelInfoPopup::Instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->panel, nullptr);
    int opened = 0;
    // Counts openings and not just the final state, since a popup that opened twice would look the
    // same at the end.
    popup->panel->OnOpening().Add([&opened] { ++opened; });
    // The chain has not come to this store yet, so the test puts its pad up for sale. It can then
    // be stood on while still being locked.
    locked->SetActive();
    ASSERT_FALSE(locked->IsReachedLevel());

    const Vec3 pad = locked->GetNode().Position();
    ASSERT_TRUE(WalkTo(pad, 40.0)) << "the store's pad is reachable";
    // Half a second of standing still gives the popup time to open, and time for a second opening
    // to show in the count.
    RunUntil([] { return false; }, 0.5);
    EXPECT_TRUE(popup->panel->IsOpen());
    EXPECT_EQ(opened, 1) << "one step on, one popup";
    ASSERT_NE(popup->descriptionText, nullptr);
    EXPECT_EQ(popup->descriptionText->GetText(),
              "Reach level " + std::to_string(required) + " to unlock");
    // The popup must stand over this pad. Only the ground position is compared, so its height may
    // differ.
    EXPECT_NEAR(popup->GetNode().Position().x, pad.x, 1e-3f);
    EXPECT_NEAR(popup->GetNode().Position().z, pad.z, 1e-3f);
    EXPECT_EQ(locked->PointData().CollectedPrice, 0) << "a locked pad takes no money";

    // Three units are clearly off the pad, even with the distance at which WalkTo stops.
    ASSERT_TRUE(WalkTo(pad + Vec3(0.0f, 0.0f, 3.0f)));
    RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(popup->panel->IsOpen()) << "stepping off closes it";

    game::UnlockPoint* space = Point(kFirstSpace);
    ASSERT_NE(space, nullptr);
    ASSERT_TRUE(space->IsActive());
    // Adds what the space still costs, so the bag covers the price whatever it held before.
    game::GameController::Instance()->AddMoney(space->RemainingPrice());
    ASSERT_TRUE(WalkTo(space->GetNode().Position(), 40.0));
    EXPECT_TRUE(RunUntil([&] { return space->PointData().LevelIndex == 1; }, 5.0))
        << "paid " << space->PointData().CollectedPrice;
    // The count covers the whole walk, so it also shows that the locked pad's popup did not open
    // again on the way.
    EXPECT_EQ(opened, 1) << "an open pad shows no popup";
}

}  // namespace
}  // namespace content
