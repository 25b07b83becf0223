/*
 * Exercises the game controller's money, star awards, item sending and spawning against a small
 * scene that the fixture registers and reloads. A star award takes two paths: the data path
 * changes the stored level and stars and reports to analytics, and the display path later brings
 * the shown values after them, with haptics. The tests call the data path first, since it counts
 * the award that the display path settles. Sent items are split into pooled pieces that leave at
 * intervals from a routine, which is watched through a recording or counting receiver.
 */
#include "game/world/GameController.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/time/Time.h"
#include "game/data/GameDataController.h"
#include "game/data/WorldDataController.h"
#include "game/item/IItemReceiver.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemPieces.h"
#include "game/world/WorldController.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"

namespace engine {
// GoogleTest finds this by the argument's namespace, so it has to stand in `engine`, beside the
// event type. A failed comparison then prints an event as its name and level.
inline void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
    *out << event.Name() << '(' << event.level << ')';
}
}  // namespace engine

namespace game {
namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsEventKind;
using engine::HapticImpulse;

// Reports number the levels from 1 while the stored index counts from 0, so reaching LevelIndex 1
// is reported as Started(2).
AnalyticsEvent Started(int level) {
    return {AnalyticsEventKind::LevelStarted, level};
}
AnalyticsEvent Completed(int level) {
    return {AnalyticsEventKind::LevelCompleted, level};
}

class GameControllerTest : public ::testing::Test {
protected:
    // The managers of the game scene, with a level table needing 10, 20 and 30 stars.
    GameControllerTest() {
        // The builder runs again at every load, so `pool` always points into the latest scene, and
        // `creativeMode` has an effect only when a test sets it before loading.
        engine::SceneManager::RegisterScene("Game", [this](engine::Scene&) {
            pool =
                &engine::SceneObject::Create("Item Pool").AddComponent<corelib::SceneObjectPool>();
            pool->AddPool(corelib::SceneObjectPool::Pool(
                "money", testing::ItemTemplate(testing::Money()), 2, true));
            engine::SceneObject::Create("Game Data")
                .AddComponent<GameDataController>()
                .SetDataName("GameData");
            engine::SceneObject::Create("World Data")
                .AddComponent<WorldDataController>()
                .SetDataName("WorldData");
            auto& game = testing::AddGameController(engine::SceneObject::Create("Game"));
            game.itemPool = pool;
            game.isCreativeMode = creativeMode;
            auto& world = engine::SceneObject::Create("World").AddComponent<WorldController>();
            world.Levels = {{10, nullptr, 30}, {20, nullptr, 60}, {30, nullptr, 100}};
        });
    }

    // (Re)loads the scene as a new game, so every case starts a fresh run.
    void LoadGame() {
        engine::SceneManager::UnloadAll();  // its records are saved on the way out: forget them
        services.prefs.DeleteAll();
        // The recorders are emptied between the unload and the load. Nothing from the old run
        // remains, but the report that the load itself makes is kept, and a test that does not
        // want it clears again.
        services.analytics.Clear();
        services.haptics.Clear();
        engine::SceneManager::LoadScene("Game");
        world.Step();
        ASSERT_NE(GameController::Instance(), nullptr);
    }

    static GameController& Game() { return *GameController::Instance(); }
    // The sending routines run on the item pieces the controller fronts for.
    static ItemPieces& Pieces() { return *ItemPieces::Instance(); }
    static WorldLeveData& Level() { return WorldDataController::Instance()->Data().LevelData; }
    // Init brings the shown level and stars to the stored ones. Without it a case would start with
    // the two apart, and the requirement, which follows the shown level, would come from the wrong
    // row.
    static void SetStars(int levelIndex, int stars) {
        Level().LevelIndex = levelIndex;
        Level().Stars = stars;
        Level().Init();
    }

    // Members are destroyed in reverse order, so the services stay in place until the world is
    // gone.
    testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    corelib::SceneObjectPool* pool = nullptr;
    bool creativeMode = false;
};

TEST_F(GameControllerTest, AddMoneyChangesTheBagsMoneyAndStopsAtZero) {
    LoadGame();
    Game().AddMoney(50);
    Game().AddMoney(-20);
    EXPECT_EQ(GameDataController::Instance()->Data().BagData.GetItem("money").ItemCount(), 30);
    // 30 - 80 would be -50; the bag holds 0 instead.
    Game().AddMoney(-80);
    EXPECT_EQ(GameDataController::Instance()->Data().BagData.GetItem("money").ItemCount(), 0);
}

TEST_F(GameControllerTest, DataPathRaisesTheStoredLevelAtOnceAndReportsInOrder) {
    struct Case {
        const char* name;
        int levelIndex;
        int stars;
        // Whether the record says the stored level's start went out in an earlier run.
        bool levelStarted;
        std::vector<int> awards;
        int wantLevelIndex;
        int wantStars;
        int wantLevelUps;
        std::vector<AnalyticsEvent> reports;
    };
    // A level-up takes the requirement off and keeps the rest: 8 + 5 = 13 against 10 leaves 3. An
    // award of 25 gives 33 and leaves 23, which stays stored although the second level needs only
    // 20, because one call gains one level. At index 2 the requirement is 30, so 28 + 5 = 33
    // leaves 3 at index 3, one past the table's last row.
    const std::vector<Case> cases = {
        {"below the requirement", 0, 0, true, {3}, 0, 3, 0, {}},
        {"first level-up of the run", 0, 8, true, {5}, 1, 3, 1, {Completed(1), Started(2)}},
        {"one level a call at most", 0, 8, true, {25}, 1, 23, 1, {Completed(1), Started(2)}},
        {"a restarted game completes its stored level", 2, 28, true, {5}, 3, 3, 1,
         {Completed(3), Started(4)}},
        {"a stored level whose start was never reported reports it first",
         2,
         28,
         false,
         {5},
         3,
         3,
         1,
         {Started(3), Completed(3), Started(4)}},
        // The shown level is still 0, so both awards compare with its 10 stars.
        {"second level-up of the run",
         0,
         8,
         true,
         {5, 7},
         2,
         0,
         2,
         {Completed(1), Started(2), Completed(2), Started(3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGame();
        SetStars(c.levelIndex, c.stars);
        Level().IsLevelStarted = c.levelStarted;
        services.analytics.Clear();  // the load's own report of level 1
        for (int award : c.awards) Game().AddStarsForData(award);
        EXPECT_EQ(Level().LevelIndex, c.wantLevelIndex);
        EXPECT_EQ(Level().Stars, c.wantStars);
        // Level-ups and awards are counted here and wait to be shown. As the display path is not
        // called, each AddStarsForData call leaves one award open, even when it gained no level.
        EXPECT_EQ(Game().HasLevelUp(), c.wantLevelUps);
        EXPECT_EQ(Game().HasStarRewards(), static_cast<int>(c.awards.size()));
        EXPECT_EQ(services.analytics.Events(), c.reports);
        EXPECT_EQ(Level().CurrentLevelIndex(), c.levelIndex)
            << "the shown level waits for the show";
    }
}

TEST_F(GameControllerTest, ALevelsStartIsReportedOnceAcrossLaunchesAndNothingCompletesByItself) {
    LoadGame();
    world.Step();  // the controller starts
    // A second launch on the same store: the first one's records are saved as it unloads.
    engine::SceneManager::UnloadAll();
    // The scene is loaded directly, because LoadGame would wipe the saved records that make this a
    // second launch.
    engine::SceneManager::LoadScene("Game");
    world.Step(2);
    EXPECT_EQ(services.analytics.Events(), std::vector<AnalyticsEvent>{Started(1)});
}

TEST_F(GameControllerTest, DisplayPathLandsStarsOneByOneAndMeetsTheStoredValues) {
    struct Case {
        int stars;
        int award;
        std::vector<int> shownStars;   // every value the shown stars take, in order
        std::vector<int> shownLevels;  // every value the shown level takes
        int wantLevelIndex;
        int wantStars;
    };
    // Five stars from 8 give six values: the star that reaches 10 is followed by a reset to 0, and
    // the remaining three count up from there. The second case stays below 10, so no level is
    // shown and no success haptic is due.
    const Case cases[] = {
        {8, 5, {9, 10, 0, 1, 2, 3}, {1}, 1, 3},
        {0, 3, {1, 2, 3}, {}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        LoadGame();
        SetStars(0, c.stars);
        std::vector<int> shownStars;
        std::vector<int> shownLevels;
        // The listeners are added after SetStars, so the changes made while the case is set up are
        // not recorded.
        Level().OnChangedStars.Add([&](int value) { shownStars.push_back(value); });
        Level().OnChangedLevel.Add([&](int value) { shownLevels.push_back(value); });
        Game().AddStarsForData(c.award);
        // This scene has no HUD for the stars to fly to, so all of them land inside the call and
        // the values can be compared without a step.
        Game().AddStarsForDisplays(c.award);
        EXPECT_EQ(shownStars, c.shownStars);
        EXPECT_EQ(shownLevels, c.shownLevels);
        EXPECT_EQ(Level().CurrentLevelIndex(), Level().LevelIndex);
        EXPECT_EQ(Level().CurrentStars(), Level().Stars);
        EXPECT_EQ(Level().LevelIndex, c.wantLevelIndex);
        EXPECT_EQ(Level().Stars, c.wantStars);
        EXPECT_EQ(Game().HasStarRewards(), 0);
        EXPECT_EQ(services.haptics.Count(HapticImpulse::Medium), static_cast<size_t>(c.award));
        EXPECT_EQ(services.haptics.Count(HapticImpulse::Success), c.shownLevels.size());
    }
}

TEST_F(GameControllerTest, DisplayPathOfALargeAwardShowsMoreLevelUpsThanTheDataPathMakes) {
    struct Case {
        int stars;
        std::vector<int> shownLevels;
        int shownStars;
        int storedStars;
    };
    // The requirement is taken once, at the call (10 stars), and the data path gains one level.
    for (const Case& c : {Case{0, {1, 2}, 5, 15}, Case{8, {1, 2, 3}, 3, 23}}) {
        SCOPED_TRACE(c.stars);
        LoadGame();
        SetStars(0, c.stars);
        std::vector<int> shownLevels;
        Level().OnChangedLevel.Add([&](int value) { shownLevels.push_back(value); });
        Game().AddStarsForData(25);
        // The count is taken between the two calls, so the data path's own reports are not charged
        // to the display path.
        const size_t reports = services.analytics.Events().size();
        Game().AddStarsForDisplays(25);
        EXPECT_EQ(services.analytics.Events().size(), reports)
            << "the display path reports nothing";
        EXPECT_EQ(Level().LevelIndex, 1);
        EXPECT_EQ(Level().Stars, c.storedStars);
        EXPECT_EQ(shownLevels, c.shownLevels);
        EXPECT_EQ(Level().CurrentStars(), c.shownStars);
        EXPECT_EQ(services.haptics.Count(HapticImpulse::Success), c.shownLevels.size());
    }
}

TEST_F(GameControllerTest, CreativeModeShowsAnAwardAtOnceOnlyInDevelopmentMode) {
    // This has to come before LoadGame, which copies the flag into the new controller.
    creativeMode = true;
    engine::Application::SetDevelopmentMode(true);
    LoadGame();
    ASSERT_TRUE(Game().IsCreativeMode());
    SetStars(0, 8);
    Game().AddStarsForData(5);
    // A second award is made but only the first is displayed, and the expected count of open
    // awards is still 0, where one left over might be looked for. The shown stars come from the
    // displayed award alone: 8 + 5 - 10 = 3.
    Game().AddStarsForData(1);
    Game().AddStarsForDisplays(5);
    EXPECT_EQ(Level().CurrentStars(), 3);
    EXPECT_EQ(Level().CurrentLevelIndex(), 1);
    EXPECT_EQ(Game().HasStarRewards(), 0);
    EXPECT_TRUE(services.haptics.Impulses().empty());

    engine::Application::SetDevelopmentMode(false);
    // The controller's own flag is still set here; leaving development mode is enough to turn the
    // answer to false. It also puts the process-wide switch back for later tests.
    EXPECT_FALSE(Game().IsCreativeMode());
}

TEST_F(GameControllerTest, SpaceKeyAwards25StarsOnBothPaths) {
    LoadGame();
    engine::Input::SetKeyState(engine::Key::Space, true);
    world.Step();
    // The key is down for a single step, so one award of 25 is made. From an empty start the
    // stored side gains one level and keeps 15, while the shown side passes 10 twice and ends at
    // level index 2 with 5 stars.
    engine::Input::SetKeyState(engine::Key::Space, false);
    world.Step(3);
    EXPECT_EQ(Level().LevelIndex, 1);
    EXPECT_EQ(Level().Stars, 15);
    EXPECT_EQ(Level().CurrentLevelIndex(), 2);
    EXPECT_EQ(Level().CurrentStars(), 5);
}

TEST_F(GameControllerTest, SendItemSplitsTheSumIntoPiecesOneEvery200ms) {
    struct Case {
        int itemCount;
        int maxPieces;
        std::vector<int> pieces;
    };
    // The sum is shared as evenly as whole items allow, with the larger pieces first: 10 in 3 is
    // 4, 3, 3. A sum smaller than the piece limit gives pieces of one, so 2 in 3 is two pieces and
    // none is empty. A sum or limit of zero, or a negative sum, sends nothing.
    const Case cases[] = {
        {7, 3, {3, 2, 2}}, {10, 3, {4, 3, 3}}, {1, 3, {1}}, {2, 3, {1, 1}},
        {3, 1, {3}},       {0, 3, {}},         {5, 0, {}},  {-4, 3, {}},
    };
    LoadGame();
    testing::RecordingReceiver& receiver =
        engine::SceneObject::Create("Receiver").AddComponent<testing::RecordingReceiver>();
    const engine::Vec3 from(1.0f, 2.0f, 3.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.itemCount << " in " << c.maxPieces);
        receiver.starts.clear();
        const double start = engine::Time::GameTime();
        int spawned = 0;
        Game().SendItem(from, receiver, "money", c.itemCount, c.maxPieces, [&](ItemObject& piece) {
            EXPECT_FALSE(piece.IsLerping()) << "handed over before it flies";
            ++spawned;
        });
        // The longest series has three pieces and its routine ends after 0.6 s, so one second
        // finishes each case before the next one shares the same receiver.
        world.Run(1.0);
        ASSERT_EQ(receiver.starts.size(), c.pieces.size());
        EXPECT_EQ(spawned, static_cast<int>(c.pieces.size()));
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(receiver.starts[i].count, c.pieces[i]);
            EXPECT_EQ(receiver.starts[i].itemName, "money");
            EXPECT_EQ(receiver.starts[i].position, from);
        }
        // The first piece leaves at once; a wait ends on the first frame at or past its time.
        if (!receiver.starts.empty()) {
            EXPECT_EQ(receiver.starts[0].gameTime, start);
        }
        for (size_t i = 1; i < receiver.starts.size(); ++i) {
            const double gap = receiver.starts[i].gameTime - receiver.starts[i - 1].gameTime;
            EXPECT_GE(gap, GameController::kPieceInterval - 1e-6);
            EXPECT_LT(gap, GameController::kPieceInterval + engine::testing::TestWorld::kFrameTime);
        }
        EXPECT_EQ(Pieces().RoutineCount(), 0);
    }
}

TEST_F(GameControllerTest, TheSendingRoutineEnds200msAfterItsLastPiece) {
    LoadGame();
    testing::RecordingReceiver& receiver =
        engine::SceneObject::Create("Receiver").AddComponent<testing::RecordingReceiver>();
    Game().SendItem(engine::Vec3(0.0f), receiver, "money", 7, 3);
    // The pieces leave at 0, 0.2 and 0.4 s, so at 0.41 s the third has just gone while the routine
    // is in its last wait. Another 0.2 s takes the clock just past the end of that wait at 0.6 s.
    world.Run(0.41);
    EXPECT_EQ(receiver.starts.size(), 3u);
    EXPECT_EQ(Pieces().RoutineCount(), 1);
    world.Run(0.2);
    EXPECT_EQ(Pieces().RoutineCount(), 0);
}

// A receiver that only counts, so that what a series allocates is the sending path's own.
class CountingReceiver final : public engine::Component, public IItemReceiver {
public:
    int started = 0;
    int landed = 0;

    std::int32_t RequirementItemCount() const override { return 1; }
    const ItemType* RequirementItemType() const override { return nullptr; }
    bool IsItemReceiverAvailable() const override { return true; }
    engine::Node& ItemReceiverTransform() override { return GetNode(); }
    void OnItemReceivedStart(ItemObject& item) override {
        ++started;
        item.AutoRemove = true;  // back to the pool on landing
    }
    void OnItemReceivedEnd(ItemObject& /*item*/) override { ++landed; }
};

TEST_F(GameControllerTest, ASeriesAfterTheFirstAllocatesNothing) {
    LoadGame();
    auto& receiver = engine::SceneObject::Create("Receiver").AddComponent<CountingReceiver>();
    const auto send = [&] {
        Game().SendItem(engine::Vec3(1.0f, 0.0f, 0.0f), receiver, "money", 7, 3,
                        [](ItemObject& piece) {
                            piece.LerpJump = 1.0f;
                            piece.EnableSendVibration = false;  // the haptics recorder grows
                        });
        // Three intervals cover the whole routine, and a flight time and a small margin are added,
        // so that the last piece has landed and gone back to the pool before the next series asks
        // for pieces.
        world.Run(3 * GameController::kPieceInterval + 1.0 / ItemObject::kFlightSpeed + 0.1);
    };
    send();  // the pool and the routine frames grow to what a series needs
    // This checks that the first series really finished. Otherwise the second could find the pool
    // short and the allocation count would say nothing about the steady state.
    ASSERT_EQ(receiver.landed, 3);

    engine::testing::AllocationCounter::Start();
    send();
    EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0);
    EXPECT_EQ(receiver.landed, 6);
    EXPECT_EQ(Pieces().RoutineCount(), 0);
}

TEST_F(GameControllerTest, SpawnItemTakesAPieceOfTheNamedPoolWithItsCountAndPlace) {
    LoadGame();
    ItemObject* piece = Game().SpawnItem(engine::Vec3(1.0f, 2.0f, 3.0f), "money", 5);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->ItemType, &testing::Money());
    EXPECT_EQ(piece->Count, 5);
    EXPECT_EQ(piece->GetNode().Position(), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(piece->Object().ActiveInHierarchy());
    EXPECT_EQ(Game().SpawnItem(engine::Vec3(0.0f), "gold", 1), nullptr) << "no pool of that name";
    // The scene's builder gives the controller no arrow prefab, so there is nothing to spawn and
    // the result is null.
    EXPECT_EQ(Game().SpawnArrow3D(), nullptr);
    EXPECT_EQ(engine::Time::TargetFrameRate(), GameController::kTargetFrameRate);
}

}  // namespace
}  // namespace game
