/*
 * Loads small scenes built in code and checks how WorldController picks level rows, registers and
 * refreshes unlock points, builds the navigation and stops listening once destroyed. Each test
 * hands its points and rows to LoadWorld, then changes the level data and reads the outcome from
 * the controller or from the shared log that the points append to. Obstacle positions come from
 * the fixture instead, so they have to be set before the load.
 */
#include "game/world/WorldController.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Types.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/data/WorldDataController.h"
#include "game/world/IWorldUnlockPoint.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
namespace {

// An unlock point that writes what the world asks of it into a shared log.
class LoggingUnlockPoint final : public engine::Component, public IWorldUnlockPoint {
public:
    LoggingUnlockPoint(std::string key, bool active, std::vector<std::string>& log)
        : key(std::move(key)), active(active), log(log) {}

    const std::string& PointKey() const override { return key; }
    // Looks its own key up in the controller while being initialised, so a point called before its
    // registration, or one whose key belongs to another point, marks its line as unregistered.
    void Init() override {
        const WorldController* world = WorldController::Instance();
        const bool registered = world && world->GetUnlockPoint(key) == this;
        log.push_back("init " + Object().Name() + (registered ? "" : " (unregistered)"));
    }
    bool IsActive() const override { return active; }
    void UpdateUI() override { log.push_back("update " + Object().Name()); }

private:
    std::string key;
    bool active;
    std::vector<std::string>& log;
};

class WorldControllerTest : public ::testing::Test {
protected:
    // The two flags are separate: active is what IsActive() answers, objectActive switches the
    // scene object. An underFirst entry needs an earlier entry, since it hangs under the world's
    // child 0.
    struct PointSetup {
        const char* name;
        const char* key;
        bool active;
        bool objectActive;
        bool underFirst = false;  // a child of the first point instead of the world
    };

    // The world record's controller, then a world holding these points and the level table,
    // then the obstacles; the load is applied and its first frame run.
    void LoadWorld(std::vector<PointSetup> points, std::vector<WorldLevelInfo> levels) {
        // The builder holds copies of points and levels but reaches log and obstacles through
        // this, so it reads the obstacles as they stand when the scene is built.
        engine::SceneManager::RegisterScene("World", [this, points, levels](engine::Scene&) {
            engine::SceneObject::Create("World Data")
                .AddComponent<WorldDataController>()
                .SetDataName("WorldData");
            engine::SceneObject& root = engine::SceneObject::Create("World");
            root.AddComponent<WorldController>().Levels = levels;
            for (const PointSetup& setup : points) {
                engine::Node* under = setup.underFirst ? root.GetNode().Child(0) : &root.GetNode();
                engine::SceneObject& object = engine::SceneObject::Create(setup.name, under);
                object.AddComponent<LoggingUnlockPoint>(setup.key, setup.active, log);
                object.SetActive(setup.objectActive);
            }
            for (const engine::Vec3& position : obstacles) {
                engine::SceneObject& wall = engine::SceneObject::Create("Wall");
                wall.GetNode().SetPosition(position);
                wall.AddComponent<engine::NavObstacle>(
                    engine::NavShape::Box(engine::Vec3(0.0f), engine::Vec3(2.0f)));
            }
        });
        engine::SceneManager::LoadScene("World");
        world.Step(2);
        ASSERT_NE(WorldController::Instance(), nullptr);
    }

    static WorldController& World() { return *WorldController::Instance(); }
    // Goes through the data controller, which sits on its own object and can still be read after
    // the world object is destroyed.
    static WorldLeveData& Level() { return WorldDataController::Instance()->Data().LevelData; }

    testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    std::vector<std::string> log;
    std::vector<engine::Vec3> obstacles;
};

// The current row is the shown level capped at the last index; the previous row is one below the
// shown level, with the same cap. With three rows, level 2 gives rows 2 and 1 (25 and 15), while
// level 3 gives row 2 for both, so both read 25.
TEST_F(WorldControllerTest, LevelRowsFollowTheShownLevelAndStayOnTheLastRow) {
    LoadWorld({}, {{10, nullptr, 30}, {15, nullptr, 60}, {25, nullptr, 100}});
    struct Case {
        int shownLevel;
        int current;   // requirement of the current row
        int previous;  // requirement of the previous row, 0 for none
    };
    for (const Case& c :
         {Case{0, 10, 0}, Case{1, 15, 10}, Case{2, 25, 15}, Case{3, 25, 25}, Case{7, 25, 25}}) {
        SCOPED_TRACE(c.shownLevel);
        Level().SetCurrentLevelIndex(c.shownLevel);
        ASSERT_NE(World().GetCurrrentLevelInfo(), nullptr);
        EXPECT_EQ(World().GetCurrrentLevelInfo()->RequirementStar, c.current);
        const WorldLevelInfo* previous = World().GetPreviousLevelInfo();
        // No row here requires 0 stars, so 0 can stand for a null previous row, as at level 0.
        EXPECT_EQ(previous ? previous->RequirementStar : 0, c.previous);
    }
    // The two indexes are set apart on purpose: going by LevelIndex would give row 1 and 15
    // instead of 10.
    Level().LevelIndex = 1;
    Level().SetCurrentLevelIndex(0);
    EXPECT_EQ(World().GetCurrrentLevelInfo()->RequirementStar, 10) << "rows follow the shown level";
}

// With no last row to fall back on, both getters return null.
TEST_F(WorldControllerTest, AnEmptyLevelTableHasNoRows) {
    LoadWorld({}, {});
    EXPECT_EQ(World().GetCurrrentLevelInfo(), nullptr);
    EXPECT_EQ(World().GetPreviousLevelInfo(), nullptr);
}

TEST_F(WorldControllerTest,
       PointsAreRegisteredInHierarchyOrderBeforeTheirInitAndDuplicatesRefused) {
    ::testing::internal::CaptureStderr();
    // A2 repeats A's key and is met second, so A keeps the key and A2 gets neither a slot nor an
    // Init call.
    LoadWorld({{"A", "Space 1.2", true, true},
               {"B", "Store 1", false, false},
               {"C", "Car Wash", true, true},
               {"A2", "Space 1.2", true, true, true}},
              {{10, nullptr, 30}});
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // One newline over the whole load means the duplicate is reported once and nothing else is.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("\"Space 1.2\""), std::string::npos) << warnings;

    // A2 sits under A, so it comes right after A in hierarchy order; the inactive B counts too.
    EXPECT_EQ(log, (std::vector<std::string>{"init A", "init B", "init C"}));
    ASSERT_EQ(World().UnlockPoints().size(), 3u);
    // B holds index 1 because the refused A2 left no gap.
    EXPECT_EQ(World().GetUnlockPoint("Store 1"), World().UnlockPoints()[1]);
    EXPECT_EQ(World().GetUnlockPoint("store 1"), nullptr);
}

TEST_F(WorldControllerTest, ANewShownLevelRefreshesTheActivePointsInRegistrationOrder) {
    LoadWorld({{"A", "a", true, true}, {"B", "b", false, false}, {"C", "c", true, true, true}},
              {{10, nullptr, 30}});
    log.clear();
    Level().SetCurrentLevelIndex(1);
    // C sits under A, so it was registered second.
    EXPECT_EQ(log, (std::vector<std::string>{"update A", "update C"}));
    log.clear();
    Level().SetCurrentStars(4);
    Level().LevelIndex = 5;
    EXPECT_TRUE(log.empty()) << "only the shown level refreshes the points";
}

TEST_F(WorldControllerTest, TheStartBuildsTheNavigationWithEveryObstacleOfTheLoad) {
    // The walls are created after the world controller, so they go live after its creation.
    obstacles = {engine::Vec3(3.0f, 0.0f, 3.0f), engine::Vec3(-3.0f, 0.0f, -3.0f)};
    const engine::Vec3 open(0.0f, 0.0f, 0.0f);
    // The second pass registers and loads the scene under the same name again, and the grid has to
    // contain the walls of that load too.
    for (const char* run : {"first load", "restart"}) {
        SCOPED_TRACE(run);
        LoadWorld({{"A", "a", true, true}}, {{10, nullptr, 30}});
        engine::NavGrid* grid = World().NavigationSurface();
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->IsBuilt());
        for (const engine::Vec3& wall : obstacles) EXPECT_FALSE(grid->IsWalkable(wall));
        EXPECT_TRUE(grid->IsWalkable(open));
    }
}

TEST_F(WorldControllerTest, AGoneWorldControllerNoLongerListens) {
    LoadWorld({{"A", "a", true, true}}, {{10, nullptr, 30}});
    engine::SceneObject::Destroy(&World().Object());
    world.Step();
    EXPECT_EQ(WorldController::Instance(), nullptr);
    // The level data is still there, so a listener left behind would be called on the destroyed
    // controller at the next level change.
    EXPECT_TRUE(Level().OnChangedLevel.Empty());
}

}  // namespace
}  // namespace game
