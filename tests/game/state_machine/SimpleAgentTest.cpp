/*
 * Walks a SimpleAgent through the frames of a TestWorld, on a navigation grid with a wall in its
 * middle, and checks what happens from SetDestination to arrival or Stop. The fixture sets up wall
 * and grid, then MakeAgent places a CountingAgent, which counts the begin, move and end
 * notifications. Time advances when a test steps the world, so values read either side of a Step
 * frame a single update. Position, rotation, counters and plan corners are then compared with what
 * that update should give.
 */
#include "game/state_machine/SimpleAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;

// Distance with the height left out: from (0, 0, 0) to (3, 9, 4) it is 5.
float Ground(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Counts every notification, through the hooks and through the scene-data events alike.
class CountingAgent final : public SimpleAgent {
public:
    // The handlers are added at construction, before a test can call SetDestination, so the first
    // begin is counted too.
    CountingAgent() {
        OnBeginMoveEvent.Add([this] { ++beginEvents; });
        OnEndMoveEvent.Add([this] { ++endEvents; });
    }

    const engine::NavPath& Plan() const { return Path(); }

    int beginHooks = 0;
    int endHooks = 0;
    int moveHooks = 0;
    int beginEvents = 0;
    int endEvents = 0;

protected:
    void OnBeginMove() override { ++beginHooks; }
    void OnEndMove() override { ++endHooks; }
    void OnMove() override { ++moveHooks; }
};

// A 30 x 30 site with a wall 8 units long across the way from (-3, 0, 0) to (3, 0, 0).
class SimpleAgentTest : public ::testing::Test {
protected:
    static constexpr float kWallHalfLength = 4.0f;

    // The wall has to stand before Rebuild works out what is walkable. The box takes a centre and
    // a full size, so it covers z from -4 to 4 and x from -0.25 to 0.25, which cuts the straight
    // way from `west` to `east`.
    SimpleAgentTest() {
        engine::SceneObject& wall = engine::SceneObject::Create("Wall");
        wall.AddComponent<engine::NavObstacle>(
            engine::NavShape::Box(Vec3(0.0f), Vec3(0.5f, 1.0f, 2.0f * kWallHalfLength)));
        engine::NavGridSettings settings;
        settings.size = engine::Vec2(30.0f, 30.0f);
        grid.Configure(settings);
        grid.Rebuild();
    }

    CountingAgent& MakeAgent(const Vec3& position) {
        engine::SceneObject& object = engine::SceneObject::Create("Agent");
        object.GetNode().SetPosition(position);
        return object.AddComponent<CountingAgent>();
    }

    // Steps until the agent stops or `seconds` have passed; false if it is still moving.
    bool RunUntilStopped(const CountingAgent& agent, double seconds) {
        // The limit becomes a frame count at 60 a second: 10.0 allows 600 steps. IsMove is asked
        // first, so an agent already idle gives true without a step.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && agent.IsMove(); ++frame) {
            world.Step();
        }
        return !agent.IsMove();
    }

    engine::testing::TestWorld world;
    engine::NavGrid& grid = engine::NavGrid::Instance();
    const Vec3 west{-3.0f, 0.0f, 0.0f};
    const Vec3 east{3.0f, 0.0f, 0.0f};
};

TEST_F(SimpleAgentTest, WalksAroundAWallAndReportsArrivalOnce) {
    CountingAgent& agent = MakeAgent(west);
    agent.SetDestination(east);
    EXPECT_TRUE(agent.IsMove());
    EXPECT_EQ(agent.beginHooks, 1);
    EXPECT_EQ(agent.beginEvents, 1);

    float widest = 0.0f;
    int frames = 0;
    for (; agent.IsMove() && frames < 600; ++frames) {
        world.Step();
        const Vec3 at = agent.GetNode().Position();
        ASSERT_TRUE(grid.IsWalkable(at)) << "entered the wall at frame " << frames;
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        widest = std::max(widest, std::abs(at.z));
    }
    ASSERT_FALSE(agent.IsMove()) << "did not arrive within 10 s";
    EXPECT_GT(widest, kWallHalfLength);  // went round the end of the wall
    EXPECT_TRUE(agent.IsArrived());
    EXPECT_LE(Ground(agent.GetNode().Position(), east), SimpleAgent::kArrivalDistance);
    EXPECT_EQ(agent.moveHooks, frames);  // every moving frame, the arriving one included
    // The detour is about 10.7 units: at 5 units a second, a bit over two seconds.
    EXPECT_GT(frames, 120);
    // The sum is 10.7 / 5 * 60, about 128 frames. Straight through the wall would be 6 units and
    // 72 frames, which the lower bound rules out.
    EXPECT_LT(frames, 150);

    const Vec3 arrivedAt = agent.GetNode().Position();
    world.Run(1.0);
    EXPECT_EQ(agent.endHooks, 1);
    EXPECT_EQ(agent.endEvents, 1);
    EXPECT_EQ(agent.beginEvents, 1);
    EXPECT_EQ(agent.moveHooks, frames);  // idle agents do nothing
    EXPECT_EQ(agent.GetNode().Position(), arrivedAt);
}

TEST_F(SimpleAgentTest, EveryTurnIsTheSlerpTowardTheCornerSteeredFor) {
    // Round the wall the legs are slanted, where the heading read off the position wavers in its
    // last bits from frame to frame: whatever the agent keeps of earlier turns, each frame's
    // rotation is the one worked out afresh.
    CountingAgent& agent = MakeAgent(west);
    agent.SetDestination(east);
    engine::Node& node = agent.GetNode();
    int turns = 0;
    for (int frame = 0; agent.IsMove() && frame < 600; ++frame) {
        // Position and rotation are read before the step because the update turns from them. The
        // corner is read after it, since the update may move on to the next corner before
        // steering.
        const Vec3 before = node.Position();
        const engine::Quat rotation = node.Rotation();
        world.Step();
        const Vec3& corner = agent.CurrentDestination();
        const Vec3 direction(corner.x - before.x, 0.0f, corner.z - before.z);
        // A corner practically underfoot gives no heading to normalise, so that frame is not
        // compared.
        if (glm::dot(direction, direction) < SimpleAgent::kSamePointSqrDistance)
            continue;
        const engine::Quat expected =
            engine::Math::Slerp(rotation, engine::Math::LookRotation(glm::normalize(direction)),
                                agent.RotateSpeed * engine::Time::DeltaTime());
        // Compared exactly, with no tolerance: a heading kept from an earlier turn is acceptable
        // only if it gives the very same bits.
        ASSERT_EQ(node.Rotation(), glm::normalize(expected)) << frame;
        ++turns;
    }
    // Keeps the test from passing on skipped frames: of about 128 on this way, more than 100 must
    // have been compared.
    EXPECT_GT(turns, 100);
}

TEST_F(SimpleAgentTest, SetDestinationToTheHeldDestinationIsIgnored) {
    struct Case {
        const char* label;
        bool arriveFirst;
        Vec3 start;
        Vec3 repeated;
    };
    // Floats near 3 are about 2.4e-7 apart, so the offset of 5e-6 survives the addition and the
    // second case repeats a nearby point, not an equal one.
    const Case cases[] = {
        {"the destination arrived at", true, west, east},
        {"closer than 1e-5 to it", true, west, east + Vec3(5e-6f, 0.0f, 0.0f)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        CountingAgent& agent = MakeAgent(test.start);
        if (test.arriveFirst) {
            agent.SetDestination(east);
            ASSERT_TRUE(RunUntilStopped(agent, 10.0));
        }
        const bool arrived = agent.IsArrived();
        const int begins = agent.beginEvents;
        const Vec3 position = agent.GetNode().Position();

        agent.SetDestination(test.repeated);
        world.Run(1.0);
        EXPECT_FALSE(agent.IsMove());
        EXPECT_EQ(agent.IsArrived(), arrived);
        EXPECT_EQ(agent.beginEvents, begins);
        EXPECT_EQ(agent.beginHooks, begins);
        EXPECT_EQ(agent.GetNode().Position(), position);
        engine::SceneObject::Destroy(&agent.Object());
        world.Step();
    }
}

TEST_F(SimpleAgentTest, ANewAgentHoldsNoDestinationNotEvenTheOrigin) {
    CountingAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    // Were an unset destination held as a zero vector, this call would pass for a repeat and be
    // ignored. The origin also lies inside the wall, so the agent arrives at a snapped target and
    // not at the point asked for.
    agent.SetDestination(Vec3(0.0f));
    EXPECT_TRUE(agent.IsMove());
    ASSERT_TRUE(RunUntilStopped(agent, 10.0));
    EXPECT_TRUE(agent.IsArrived());
    EXPECT_EQ(agent.beginEvents, 1);
}

TEST_F(SimpleAgentTest, StopEndsAMoveShortOfItsDestination) {
    CountingAgent& agent = MakeAgent(west);
    agent.Stop();  // idle: nothing to end
    EXPECT_EQ(agent.endEvents, 0);

    agent.SetDestination(east);
    // Half a second at 5 units a second covers about 2.5 units, past the 1 unit checked below and
    // far short of the 10.7 of the detour.
    world.Run(0.5);
    agent.Stop();
    EXPECT_FALSE(agent.IsMove());
    EXPECT_FALSE(agent.IsArrived());
    EXPECT_EQ(agent.endHooks, 1);
    EXPECT_EQ(agent.endEvents, 1);
    const Vec3 stoppedAt = agent.GetNode().Position();
    EXPECT_GT(Ground(stoppedAt, west), 1.0f);
    world.Run(1.0);
    EXPECT_EQ(agent.GetNode().Position(), stoppedAt);
}

TEST_F(SimpleAgentTest, NewDestinationWhileMovingTurnsWithoutANewBegin) {
    CountingAgent& agent = MakeAgent(Vec3(-3.0f, 0.0f, -8.0f));
    agent.SetDestination(Vec3(3.0f, 0.0f, -8.0f));
    // The agent is now about 1.5 units along. The next call redirects the same move, so one begin
    // and one end cover both legs.
    world.Run(0.3);
    const Vec3 north(-3.0f, 0.0f, -5.0f);
    agent.SetDestination(north);
    EXPECT_TRUE(agent.IsMove());
    ASSERT_TRUE(RunUntilStopped(agent, 5.0));
    EXPECT_LE(Ground(agent.GetNode().Position(), north), SimpleAgent::kArrivalDistance);
    EXPECT_EQ(agent.beginEvents, 1);
    EXPECT_EQ(agent.endEvents, 1);
}

TEST_F(SimpleAgentTest, DestinationFarFromTheGridKeepsTheLastSnappedTarget) {
    CountingAgent& agent = MakeAgent(east);
    agent.SetDestination(Vec3(3.0f, 0.0f, -8.0f));
    world.Run(0.2);
    const Vec3 offGrid(3.0f, 0.0f, 100.0f);  // 85 units beyond the edge
    agent.SetDestination(offGrid);
    ASSERT_TRUE(RunUntilStopped(agent, 5.0));
    EXPECT_TRUE(agent.IsArrived());
    EXPECT_LE(Ground(agent.GetNode().Position(), Vec3(3.0f, 0.0f, -8.0f)),
              SimpleAgent::kArrivalDistance);
    // Destination gives back the point asked for, although arrival was judged by the older target.
    EXPECT_EQ(agent.Destination(), offGrid);
}

TEST_F(SimpleAgentTest, FailedPlanKeepsMovingOnTheSpotAndRetriesEveryHalfSecond) {
    // Far outside the grid: no start point, so no plan.
    const Vec3 lost(100.0f, 0.0f, 100.0f);
    CountingAgent& agent = MakeAgent(lost);
    agent.SetDestination(east);
    world.Run(1.0);
    EXPECT_TRUE(agent.IsMove());
    EXPECT_EQ(agent.GetNode().Position(), lost);
    EXPECT_EQ(agent.moveHooks, 60);

    // From here `east` is 2 units away, about 0.4 s of walking. With up to 0.5 s until the next
    // retry, that fits in the 1 s allowed.
    agent.GetNode().SetPosition(east + Vec3(0.0f, 0.0f, -2.0f));
    world.Step();
    ASSERT_TRUE(RunUntilStopped(agent, 1.0)) << "no new plan within the next half second";
    EXPECT_TRUE(agent.IsArrived());
}

TEST_F(SimpleAgentTest, APlanThatHoldsIsKeptAndOneThatIsCutIsMadeAnew) {
    // A straight way south of the wall, 6 units long: over a second of walking, two looks.
    const Vec3 from(-3.0f, 0.0f, -8.0f);
    const Vec3 to(3.0f, 0.0f, -8.0f);
    struct Case {
        const char* name;
        bool cut;
    };
    for (const Case& c : {Case{"clear way", false}, Case{"carver across the way", true}}) {
        SCOPED_TRACE(c.name);
        CountingAgent& agent = MakeAgent(from);
        agent.SetDestination(to);
        // This step lets the agent plan while the way is open, so the block added afterwards cuts
        // a plan already in use.
        world.Step();
        if (c.cut) {
            engine::SceneObject& block = engine::SceneObject::Create("Block");
            block.GetNode().SetPosition(Vec3(0.0f, 0.0f, -8.0f));
            // The block covers z from -9.5 to -6.5 across the way. No Rebuild follows: the carving
            // obstacle has to change the grid by itself while the agent walks.
            block.AddComponent<engine::NavObstacle>(
                engine::NavShape::Box(Vec3(0.0f), Vec3(0.5f, 1.0f, 3.0f)),
                engine::NavObstacle::kCarving);
        }
        // A plan starts where the agent stands, so a new one starts away from `from`.
        bool plannedAgain = false;
        bool enteredBlocked = false;
        for (int frame = 0; frame < 600 && agent.IsMove(); ++frame) {
            world.Step();
            enteredBlocked = enteredBlocked || !grid.IsWalkable(agent.GetNode().Position());
            // An empty path has no first corner to read, hence the check before Corner(0). Once
            // true the flag stays true, whatever becomes of the plan later.
            plannedAgain = plannedAgain || (!agent.Plan().Empty() && agent.Plan().Corner(0) != from);
        }
        EXPECT_TRUE(agent.IsArrived());
        EXPECT_FALSE(enteredBlocked);
        EXPECT_EQ(plannedAgain, c.cut);
        engine::SceneObject::Destroy(&agent.Object());
    }
}

}  // namespace
}  // namespace game
