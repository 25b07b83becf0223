/*
 * Runs the navigation grid through small scenes and checks its path search, raycast, nearest-point
 * sampling and wall sliding. The fixture makes a fresh world for each test, the helpers place
 * boxes and walkable areas in it, and Build() configures and rebuilds the one shared grid before
 * the queries run. Static obstacles and areas count only from the next rebuild, so tests place
 * them before it, while carving obstacles act on the very next query. Expected distances come from
 * the box sizes, the agent radius and the cell size, with a cell or two of slack where a result
 * depends on cell borders.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWalkableArea.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// Has to match the default cell size in NavGridSettings, since Build() uses the defaults and the
// tolerances below are counted in these cells.
constexpr float kCell = 0.25f;
// Obstacles are grown by this much, so a wall 0.5 thick keeps paths 0.25 + 0.3 = 0.55 away from
// its middle line.
constexpr float kRadius = 0.3f;

// Distance over the ground only: height is left out, so a point and its projection onto the
// walking plane count as the same place.
float Ground(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// One search result copied out of the caller's buffer. Status and corners are kept apart because a
// partial path has both a flag to check and corners to follow.
struct Plan {
    NavStatus status;
    std::vector<Vec3> corners;

    // Adds up the legs between successive corners; with fewer than two corners the loop doesn't
    // run and the length is 0.
    float Length() const {
        float length = 0.0f;
        for (size_t i = 1; i < corners.size(); ++i) length += Ground(corners[i - 1], corners[i]);
        return length;
    }
};

// The grid is a singleton that outlives each test, so it is the new TestWorld that gives every
// test an unbuilt grid without obstacles.
class NavGridTest : public ::testing::Test {
protected:
    // Default settings: 80 x 80 units around the origin, 0.25 cells, radius 0.3.
    void Build(const NavGridSettings& settings = {}) {
        ASSERT_TRUE(grid.Configure(settings));
        grid.Rebuild();
    }

    // Gives each box its own object and returns the component, so a test can switch carving or
    // move the node later. A static box must be added before Build() to count; one with kNone
    // blocks nothing until SetCarving(true).
    NavObstacle& AddBox(const Vec3& position, const Vec3& size,
                        uint8_t flags = NavObstacle::kStatic) {
        SceneObject& object = SceneObject::Create("Obstacle");
        object.GetNode().SetPosition(position);
        return object.AddComponent<NavObstacle>(NavShape::Box(Vec3(0.0f), size), flags);
    }

    // With no area in the scene the whole grid is walkable. Once a build finds one, only ground
    // inside areas is, so adding an area also shuts off everything outside it.
    NavWalkableArea& AddArea(const Vec3& position, const Vec3& size) {
        SceneObject& object = SceneObject::Create("Area");
        object.GetNode().SetPosition(position);
        return object.AddComponent<NavWalkableArea>(NavShape::Box(Vec3(0.0f), size));
    }

    // The buffer holds 64 corners, so maxCorners must not exceed that. The copy relies on FindPath
    // setting count even when it fails: left at -1, the end of the range would lie before its
    // beginning.
    Plan Find(const Vec3& start, const Vec3& end, int maxCorners = 64) {
        std::array<Vec3, 64> buffer{};
        int count = -1;
        Plan plan;
        plan.status = grid.FindPath(start, end, buffer.data(), maxCorners, count);
        plan.corners.assign(buffer.begin(), buffer.begin() + count);
        return plan;
    }

    // Every leg of the plan is clear of blocked cells.
    void ExpectWalkable(const Plan& plan) {
        // Both checks matter: a leg that starts on a blocked cell makes the raycast itself fail
        // instead of reporting a hit. A plan with fewer than two corners passes unchecked, so
        // callers test the size or status first.
        for (size_t i = 1; i < plan.corners.size(); ++i) {
            NavRaycastHit hit;
            ASSERT_TRUE(grid.Raycast(plan.corners[i - 1], plan.corners[i], hit).Succeeded());
            EXPECT_FALSE(hit.hit) << "leg " << i << " crosses a blocked cell";
        }
    }

    TestWorld world;
    NavGrid& grid = NavGrid::Instance();
};

// A wall 10 long across the way: the path turns at the wall's nearer end,
// outside the radius, and is about as short as going round that end can be.
TEST_F(NavGridTest, PathAroundWallTurnsAtItsEnd) {
    AddBox(Vec3(0.0f), Vec3(10.0f, 1.0f, 0.5f));  // x in [-5, 5], z in [-0.25, 0.25]
    Build();
    const Vec3 start(-2.0f, 0.0f, -4.0f);
    const Vec3 end(-2.0f, 0.0f, 4.0f);
    const Plan plan = Find(start, end);

    ASSERT_EQ(plan.status, NavStatus::Success());
    ASSERT_GE(plan.corners.size(), 3u);
    EXPECT_EQ(plan.corners.front(), start);
    EXPECT_EQ(plan.corners.back(), end);
    // Start and end lie at x = -2, so the wall's end at -5 is 3 away and the one at 5 is 7 away.
    // Growing it by the radius puts the turn at -5.3.
    const float endX = -5.0f - kRadius;
    for (size_t i = 1; i + 1 < plan.corners.size(); ++i) {
        EXPECT_NEAR(plan.corners[i].x, endX, 2 * kCell) << "corner " << i;
        EXPECT_LE(std::abs(plan.corners[i].z), 0.25f + kRadius + 2 * kCell) << "corner " << i;
    }
    ExpectWalkable(plan);
    // Round the grown end: two legs to its corners and its depth between them.
    const float shortest = 2.0f * std::hypot(endX - start.x, 4.0f - 0.55f) + 1.1f;
    // Each slanted leg is hypot(3.3, 3.45), about 4.77, so the shortest way is about 10.65. Going
    // round the far end would take about 17.2, well outside the tolerance.
    EXPECT_NEAR(plan.Length(), shortest, 0.4f);
}

// A clear line of sight needs no corners in between, and the two ends are both reported even when
// they fall in one cell or on the same point.
TEST_F(NavGridTest, OpenPathHasExactlyStartAndEnd) {
    AddBox(Vec3(20.0f, 0.0f, 20.0f), Vec3(2.0f));  // off the way
    Build();
    struct Case {
        const char* what;
        Vec3 start;
        Vec3 end;
    };
    const Case cases[] = {
        {"long diagonal", {-10.0f, 0.0f, -3.0f}, {12.0f, 0.0f, 7.0f}},
        {"within one cell", {1.0f, 0.0f, 1.0f}, {1.05f, 0.0f, 1.02f}},
        {"start is end", {3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        const Plan plan = Find(c.start, c.end);
        EXPECT_EQ(plan.status, NavStatus::Success()) << c.what;
        ASSERT_EQ(plan.corners.size(), 2u) << c.what;
        EXPECT_EQ(plan.corners[0], c.start) << c.what;
        EXPECT_EQ(plan.corners[1], c.end) << c.what;
    }
    // Corners lie on the walking plane whatever the height asked from.
    const Plan raised = Find(Vec3(0.0f, 5.0f, 0.0f), Vec3(3.0f, 2.0f, 0.0f));
    ASSERT_EQ(raised.corners.size(), 2u);
    EXPECT_EQ(raised.corners[0].y, 0.0f);
    EXPECT_EQ(raised.corners[1].y, 0.0f);
}

// The sampled point must be walkable, on the walking plane and near the closest free ground, or
// the call must fail when nothing lies within the radius.
TEST_F(NavGridTest, SamplePositionFindsNearestWalkablePointWithinRadius) {
    AddArea(Vec3(0.0f), Vec3(10.0f, 1.0f, 10.0f));  // x and z in [-5, 5]
    AddBox(Vec3(0.0f), Vec3(2.0f, 1.0f, 2.0f));     // grown: [-1.3, 1.3]
    Build();
    struct Case {
        const char* what;
        Vec3 point;
        float radius;
        bool found;
        Vec3 expected;
    };
    // The point at x = 11 is 6 from the area's edge at 5, so radius 5 misses and radius 7 reaches
    // it; 4.2426 on both axes is again 6 from the corner. Radius 0 is enough on free ground. The
    // last case has a radius whose square doesn't fit in a float, and must still find the edge.
    const Case cases[] = {
        {"6 away, radius 5", {11.0f, 0.0f, 0.0f}, 5.0f, false, {}},
        {"6 away, radius 7", {11.0f, 0.0f, 0.0f}, 7.0f, true, {5.0f, 0.0f, 0.0f}},
        {"6 away diagonally, radius 7",
         {5.0f + 4.2426f, 0.0f, 5.0f + 4.2426f},
         7.0f,
         true,
         {5.0f, 0.0f, 5.0f}},
        {"on free ground", {3.0f, 2.0f, -4.0f}, 0.0f, true, {3.0f, 0.0f, -4.0f}},
        {"inside the grown obstacle", {0.9f, 0.0f, 0.2f}, 1.0f, true, {1.3f, 0.0f, 0.2f}},
        {"far outside the grid", {500.0f, 0.0f, 0.0f}, 5.0f, false, {}},
        {"far outside, huge radius", {1e6f, 0.0f, 0.0f}, 1e30f, true, {5.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Starts far from every expected point, so a call that reports success without writing a
        // result fails the distance check.
        Vec3 result(-99.0f);
        const NavStatus status = grid.SamplePosition(c.point, c.radius, result);
        EXPECT_EQ(status.Succeeded(), c.found) << c.what;
        if (!c.found)
            continue;
        // The nearest free cell may begin up to a cell away from the exact edge, hence the slack
        // of one cell.
        EXPECT_NEAR(Ground(result, c.expected), 0.0f, kCell) << c.what;
        EXPECT_EQ(result.y, 0.0f) << c.what;
        EXPECT_TRUE(grid.IsWalkable(result)) << c.what;
    }
    Vec3 result;
    // A negative radius is a caller's error, reported as such and not as an empty search, even
    // though this grid has free ground.
    EXPECT_TRUE(grid.SamplePosition(Vec3(0.0f), -1.0f, result).Has(NavStatus::kInvalidParam));
}

// Carving blocks at once and lets go at once, without a rebuild; a carver that
// moves or whose object is deactivated (back to its pool) leaves no cells behind.
TEST_F(NavGridTest, CarvingBlocksUntilSwitchedOff) {
    // Built before the car exists, so whatever changes in the paths below comes from carving
    // alone.
    Build();
    NavObstacle& car = AddBox(Vec3(0.0f), Vec3(6.0f, 1.0f, 0.5f), NavObstacle::kNone);
    const Vec3 start(0.0f, 0.0f, -3.0f);
    const Vec3 end(0.0f, 0.0f, 3.0f);
    EXPECT_EQ(Find(start, end).corners.size(), 2u) << "carving is off";

    car.SetCarving(true);
    Plan around = Find(start, end);
    EXPECT_EQ(around.status, NavStatus::Success());
    EXPECT_GE(around.corners.size(), 3u) << "carving is on";
    ExpectWalkable(around);

    // A rebuild must lay the stamps of active carvers again as well as reading the static boxes.
    grid.Rebuild();
    EXPECT_GE(Find(start, end).corners.size(), 3u) << "a rebuild keeps the carving";

    car.SetCarving(false);
    EXPECT_EQ(Find(start, end).corners.size(), 2u) << "switched off again";
    EXPECT_TRUE(grid.IsWalkable(Vec3(0.0f)));

    car.SetCarving(true);
    // Moving needs no call to the grid: by the next query the stamp at the origin has to be gone
    // and a new one laid round x = 10.
    car.GetNode().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(Find(start, end).corners.size(), 2u) << "moved away while carving";
    EXPECT_FALSE(grid.IsWalkable(Vec3(10.0f, 0.0f, 0.0f)));

    // The long side reaches 3 + 0.3 from the middle and the short side 0.25 + 0.3 = 0.55. After
    // the turn a point 2.5 along z is therefore blocked and one 2.5 along x is free.
    car.GetNode().SetRotation(glm::angleAxis(glm::radians(90.0f), kWorldUp));
    EXPECT_FALSE(grid.IsWalkable(Vec3(10.0f, 0.0f, 2.5f))) << "turned: long side along z";
    EXPECT_TRUE(grid.IsWalkable(Vec3(12.5f, 0.0f, 0.0f))) << "turned: old long side free";

    // Deactivating takes the carver off the grid's count but leaves its carving switch on, so
    // activating the object again is enough to bring the stamp back.
    car.Object().SetActive(false);
    EXPECT_EQ(grid.CarverCount(), 0);
    EXPECT_TRUE(grid.IsWalkable(Vec3(10.0f, 0.0f, 2.5f))) << "deactivated";
    car.Object().SetActive(true);
    EXPECT_FALSE(grid.IsWalkable(Vec3(10.0f, 0.0f, 2.5f))) << "active again, still carving";
}

// A carver's stamp follows every way its node can move: put back where it stood before the
// next query (which then finds it in place), moved on after that, carried by a moving parent.
TEST_F(NavGridTest, ACarvingStampFollowsItsNodeWhateverMovesIt) {
    Build();
    // The holder stays at the origin at first, so parenting the car to it doesn't shift the car.
    SceneObject& holder = SceneObject::Create("Holder");
    NavObstacle& car = AddBox(Vec3(0.0f), Vec3(2.0f, 1.0f, 2.0f), NavObstacle::kNone);
    car.GetNode().SetParent(&holder.GetNode());
    car.SetCarving(true);
    const Vec3 here(0.0f);
    const Vec3 there(10.0f, 0.0f, 0.0f);
    struct Step {
        const char* what;
        // Null only in the first step, whose list of places is empty, so it is never dereferenced.
        Node* moved;
        std::vector<Vec3> places;  // put at each in turn before the query
        Vec3 blocked;
        Vec3 free;
    };
    // The steps run in order and each starts from where the last one left the nodes. In the second
    // the car moves twice between queries and ends where its stamp already lies. In the fifth the
    // car's own position stays 0 and only the holder carries it to x = 10.
    const Step steps[] = {
        {"laid", nullptr, {}, here, there},
        {"away and back again", &car.GetNode(), {there, here}, here, there},
        {"moved on", &car.GetNode(), {there}, there, here},
        {"back", &car.GetNode(), {here}, here, there},
        {"carried by its parent", &holder.GetNode(), {there}, there, here},
        {"the parent put where it was", &holder.GetNode(), {there}, there, here},
    };
    for (const Step& step : steps) {
        for (const Vec3& place : step.places) step.moved->SetPosition(place);
        EXPECT_FALSE(grid.IsWalkable(step.blocked)) << step.what;
        EXPECT_TRUE(grid.IsWalkable(step.free)) << step.what;
    }
}

TEST_F(NavGridTest, UnreachableTargetGivesPartialPathToNearestReachablePoint) {
    // A closed pen of four walls around (10, 10): inner side 8.25..11.75.
    const Vec3 pen(10.0f, 0.0f, 10.0f);
    // Each wall is centred 2 from the middle and reaches 2.25 to either side, so the walls overlap
    // at the corners and leave no gap.
    AddBox(pen + Vec3(0.0f, 0.0f, -2.0f), Vec3(4.5f, 1.0f, 0.5f));
    AddBox(pen + Vec3(0.0f, 0.0f, 2.0f), Vec3(4.5f, 1.0f, 0.5f));
    AddBox(pen + Vec3(-2.0f, 0.0f, 0.0f), Vec3(0.5f, 1.0f, 4.5f));
    AddBox(pen + Vec3(2.0f, 0.0f, 0.0f), Vec3(0.5f, 1.0f, 4.5f));
    Build();

    const Vec3 start(0.0f, 0.0f, 0.0f);
    const Plan plan = Find(start, pen);
    // A partial path still counts as success. The absence of kOutOfNodes shows that the target is
    // really cut off, not that the search gave up early.
    EXPECT_TRUE(plan.status.Succeeded());
    EXPECT_TRUE(plan.status.Has(NavStatus::kPartial));
    EXPECT_FALSE(plan.status.Has(NavStatus::kOutOfNodes));
    ASSERT_GE(plan.corners.size(), 2u);
    EXPECT_EQ(plan.corners.front(), start);
    // The nearest free ground is the grown outer face of a wall: 2 + 0.25 + 0.3 away.
    EXPECT_NEAR(Ground(plan.corners.back(), pen), 2.55f, kCell);
    EXPECT_TRUE(grid.IsWalkable(plan.corners.back()));
    ExpectWalkable(plan);

    // The same inside a wall, and with a start that is itself blocked.
    const Plan intoWall = Find(start, pen + Vec3(0.0f, 0.0f, -2.0f));
    EXPECT_TRUE(intoWall.status.Has(NavStatus::kPartial));
    // Half the wall's thickness plus the radius: 0.25 + 0.3 = 0.55 from its middle line to free
    // ground.
    EXPECT_NEAR(Ground(intoWall.corners.back(), pen + Vec3(0.0f, 0.0f, -2.0f)), 0.55f, kCell);
    const Plan fromWall = Find(pen + Vec3(0.0f, 0.0f, -2.0f), start);
    // The two ends are treated differently: a blocked target is replaced by the nearest reachable
    // point, but a blocked start fails the search and yields no corners.
    EXPECT_EQ(fromWall.status, NavStatus::Failure(NavStatus::kInvalidParam));
    EXPECT_TRUE(fromWall.corners.empty());
}

// Reachability follows carving at once: a carver that shuts the only gate of
// a pen cuts the inside off, and lifting it joins the two again.
TEST_F(NavGridTest, CarverShuttingAGateCutsTheInsideOffUntilItLifts) {
    // A pen round (10, 10) whose north wall leaves a gate of 2 units at x = 10.
    const Vec3 pen(10.0f, 0.0f, 10.0f);
    AddBox(pen + Vec3(0.0f, 0.0f, -2.0f), Vec3(4.5f, 1.0f, 0.5f));
    // The two stubs cover 1.25 to 2.25 on either side of the middle. Grown by the radius, they
    // leave 2 x 0.95 = 1.9 of free width, enough cells to pass through.
    AddBox(pen + Vec3(-1.75f, 0.0f, 2.0f), Vec3(1.0f, 1.0f, 0.5f));
    AddBox(pen + Vec3(1.75f, 0.0f, 2.0f), Vec3(1.0f, 1.0f, 0.5f));
    AddBox(pen + Vec3(-2.0f, 0.0f, 0.0f), Vec3(0.5f, 1.0f, 4.5f));
    AddBox(pen + Vec3(2.0f, 0.0f, 0.0f), Vec3(0.5f, 1.0f, 4.5f));
    // As wide as the opening between the stubs, so it closes the gate completely once it carves.
    // With kNone it is present at the build but leaves the gate open.
    NavObstacle& gate =
        AddBox(pen + Vec3(0.0f, 0.0f, 2.0f), Vec3(2.5f, 1.0f, 0.5f), NavObstacle::kNone);
    Build();
    const Vec3 start(0.0f);

    const Plan open = Find(start, pen);
    EXPECT_EQ(open.status, NavStatus::Success()) << "through the gate";
    EXPECT_EQ(open.corners.back(), pen);
    ExpectWalkable(open);

    gate.SetCarving(true);
    const Plan shut = Find(start, pen);
    EXPECT_TRUE(shut.status.Has(NavStatus::kPartial)) << "gate shut";
    EXPECT_FALSE(shut.status.Has(NavStatus::kOutOfNodes));
    // With the gate shut the pen behaves like one with four whole walls: the path ends at an outer
    // face, 2 + 0.25 + 0.3 from the middle.
    EXPECT_NEAR(Ground(shut.corners.back(), pen), 2.55f, kCell);
    ExpectWalkable(shut);

    gate.SetCarving(false);
    EXPECT_EQ(Find(start, pen).status, NavStatus::Success()) << "gate open again";
}

TEST_F(NavGridTest, SearchNodeLimitGivesPartialPathOutOfNodes) {
    NavGridSettings settings;
    // The way round the wall leads 15 units, or 60 cells, to the side, more than 200 nodes can
    // cover. The target itself is reachable, so only the limit can make this path partial.
    settings.maxSearchNodes = 200;
    AddBox(Vec3(0.0f), Vec3(30.0f, 1.0f, 0.5f));
    Build(settings);
    const Plan plan = Find(Vec3(0.0f, 0.0f, -5.0f), Vec3(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(plan.status.Succeeded());
    EXPECT_TRUE(plan.status.Has(NavStatus::kPartial));
    EXPECT_TRUE(plan.status.Has(NavStatus::kOutOfNodes));
    ASSERT_GE(plan.corners.size(), 2u);
    ExpectWalkable(plan);
}

// Two blocks that touch only at a corner leave no gap: neither the search nor
// the line of sight may slip between them.
TEST_F(NavGridTest, NoDiagonalSlipBetweenBlocksTouchingAtACorner) {
    NavGridSettings settings;
    // Without a radius the blocks keep their exact size and meet only at the origin. Any growth
    // would make them overlap and the corner case would vanish.
    settings.agentRadius = 0.0f;
    AddBox(Vec3(-1.0f, 0.0f, -1.0f), Vec3(2.0f, 1.0f, 2.0f));
    AddBox(Vec3(1.0f, 0.0f, 1.0f), Vec3(2.0f, 1.0f, 2.0f));
    AddBox(Vec3(10.0f, 0.0f, 10.0f), Vec3(2.0f, 1.0f, 2.0f));  // corner at (9, 9)
    Build(settings);
    const Vec3 start(-1.0f, 0.0f, 1.0f);
    const Vec3 end(1.0f, 0.0f, -1.0f);
    NavRaycastHit hit;
    ASSERT_TRUE(grid.Raycast(start, end, hit).Succeeded());
    EXPECT_TRUE(hit.hit);
    // The line from (-1, 1) to (1, -1) reaches the shared corner at the origin exactly halfway.
    EXPECT_NEAR(hit.fraction, 0.5f, 1e-4f);
    // Grazing one block's corner touches it too, from either side.
    for (const auto& [a, b] : {std::pair{Vec3(8.0f, 0.0f, 10.0f), Vec3(10.0f, 0.0f, 8.0f)},
                               std::pair{Vec3(10.0f, 0.0f, 8.0f), Vec3(8.0f, 0.0f, 10.0f)}}) {
        // Both directions pass through (9, 9) at their midpoint. Running them both ways keeps the
        // result from depending on which neighbouring cell the ray enters first.
        ASSERT_TRUE(grid.Raycast(a, b, hit).Succeeded());
        EXPECT_TRUE(hit.hit);
        EXPECT_NEAR(hit.fraction, 0.5f, 1e-4f);
    }

    const Plan plan = Find(start, end);
    EXPECT_EQ(plan.status, NavStatus::Success());
    // Straight through the corner would be about 2.83. The shortest way round one block is two
    // diagonals of 1.41 and two sides of 2, about 6.83.
    EXPECT_GT(plan.Length(), 6.0f) << "went round the blocks, not through their corner";
    ExpectWalkable(plan);
}

TEST_F(NavGridTest, MoveAlongSurfaceSlidesAlongWall) {
    // The grown wall reaches 0.55 from its middle line, but blocking goes by whole cells of 0.25,
    // which puts the edge at 0.5.
    AddBox(Vec3(0.0f), Vec3(20.0f, 1.0f, 0.5f));  // blocked cells: z in [-0.5, 0.5)
    Build();
    struct Case {
        const char* what;
        Vec3 from;
        Vec3 offset;
        Vec3 expected;
    };
    // A wall takes away only the part of the move that runs into it: in the slantwise case x still
    // advances by 1 while z stops at the edge. In the last case 1e9 units are 4e9 cells, more than
    // a 32-bit int can count, and the wall must still stop the move.
    const Case cases[] = {
        {"open ground moves freely", {0.0f, 0.0f, -3.0f}, {0.7f, 0.0f, -0.4f}, {0.7f, 0.0f, -3.4f}},
        {"slantwise into the wall slides",
         {0.0f, 0.0f, -1.0f},
         {1.0f, 0.0f, 1.0f},
         {1.0f, 0.0f, -0.5f}},
        {"head-on stops at the wall", {2.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.8f}, {2.0f, 0.0f, -0.5f}},
        {"a long move does not tunnel",
         {0.0f, 0.0f, -1.0f},
         {0.0f, 0.0f, 3.0f},
         {0.0f, 0.0f, -0.5f}},
        {"from the far side", {-4.0f, 0.0f, 2.0f}, {-1.0f, 0.0f, -2.0f}, {-5.0f, 0.0f, 0.5f}},
        {"an absurd move stops at the wall",
         {0.0f, 0.0f, -1.0f},
         {0.0f, 0.0f, 1e9f},
         {0.0f, 0.0f, -0.5f}},
    };
    for (const Case& c : cases) {
        Vec3 result;
        ASSERT_TRUE(grid.MoveAlongSurface(c.from, c.offset, result).Succeeded()) << c.what;
        EXPECT_NEAR(result.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(result.z, c.expected.z, 1e-3f) << c.what;
        // The cell edge at z = -0.5 belongs to the blocked side, so a stopped move has to end just
        // short of it, within the tolerance above.
        EXPECT_TRUE(grid.IsWalkable(result)) << c.what;
    }

    // An agent a carver appeared under is put back on free ground first.
    AddBox(Vec3(5.0f, 0.0f, -5.0f), Vec3(1.0f), NavObstacle::kCarving);
    SceneObject& avatar = SceneObject::Create("Avatar");
    avatar.GetNode().SetPosition(Vec3(5.0f, 0.0f, -5.0f));
    NavAgent& agent = avatar.AddComponent<NavAgent>();
    // The carver reaches 0.5 + 0.3 = 0.8 from the avatar's position, so a step of 0.01 could not
    // leave it. Ending on free ground less than 1 away shows that the agent was first put back at
    // a near edge.
    EXPECT_TRUE(agent.Move(Vec3(0.0f, 0.0f, 0.01f)).Succeeded());
    EXPECT_TRUE(grid.IsWalkable(avatar.GetNode().Position()));
    EXPECT_LT(Ground(avatar.GetNode().Position(), Vec3(5.0f, 0.0f, -5.0f)), 1.0f);
}

// An avatar runs at 4 units a second, 60 moves a second: held against an edge that is not
// square on to the push, it glides along the edge's cells and never lodges in their steps.
TEST_F(NavGridTest, MoveAlongSurfaceGlidesRoundCornersItIsPushedInto) {
    // The grown faces are flat up to 2 and round off beyond that, which is why x = 2.2 in the
    // first case meets the curve and not the face.
    AddBox(Vec3(0.0f), Vec3(4.0f, 1.0f, 4.0f));  // grown: |x|, |z| <= 2.3 with round corners
    // Two yards, and the grass where x > 30 and z > 0.
    AddArea(Vec3(10.0f, 0.0f, -15.0f), Vec3(60.0f, 1.0f, 30.0f));
    // The first yard covers x from -20 to 40 with z up to 0, this one x from -20 to 30 with z from
    // 0. At x = 30.1 the push meets the outer corner where they join, and has to slip 0.1 sideways
    // to go on.
    AddArea(Vec3(5.0f, 0.0f, 10.0f), Vec3(50.0f, 1.0f, 20.0f));
    Build();
    struct Case {
        const char* what;
        Vec3 from;
        Vec3 direction;
        // Where the avatar must have got past along the push's own axis.
        int axis;
        float beyond;
    };
    const Case cases[] = {
        {"straight at the end of a face, into its round corner",
         {2.2f, 0.0f, 5.0f},
         {0.0f, 0.0f, -1.0f},
         2,
         -3.0f},
        {"slantwise into the round corner",
         {5.0f, 0.0f, 4.44f},
         {-1.0f, 0.0f, -0.8f},
         0,
         -3.0f},
        {"straight at the tip of the grass between two yards",
         {30.1f, 0.0f, -5.0f},
         {0.0f, 0.0f, 1.0f},
         2,
         4.0f},
    };
    // About 0.067 a move, roughly a quarter of a cell, so the avatar meets each step in the
    // blocked cells over several moves.
    constexpr float kStep = 4.0f / 60.0f;
    for (const Case& c : cases) {
        Vec3 at = c.from;
        const Vec3 step = glm::normalize(c.direction) * kStep;
        // Each result is the start of the next move, so a single lodging place would hold the
        // avatar for good. 180 moves cover at most 12 units, and the straight cases need 8 and 9
        // of them, which leaves room for the detour.
        for (int frame = 0; frame < 180; ++frame) {
            ASSERT_TRUE(grid.MoveAlongSurface(at, step, at).Succeeded()) << c.what;
            ASSERT_TRUE(grid.IsWalkable(at)) << c.what << " at frame " << frame;
        }
        // The sign of the push follows from the two numbers: a target below the start must be
        // passed downwards, one above it upwards.
        if (c.beyond < c.from[c.axis])
            EXPECT_LT(at[c.axis], c.beyond) << c.what << ": stuck at " << at.x << ", " << at.z;
        else
            EXPECT_GT(at[c.axis], c.beyond) << c.what << ": stuck at " << at.x << ", " << at.z;
    }
}

TEST_F(NavGridTest, RaycastStopsAtTheFirstBlockedCell) {
    AddBox(Vec3(0.0f), Vec3(20.0f, 1.0f, 0.5f));  // blocked cells: z in [-0.5, 0.5)
    Build();
    NavRaycastHit hit;
    ASSERT_TRUE(grid.Raycast(Vec3(1.0f, 0.0f, -2.0f), Vec3(1.0f, 0.0f, 2.0f), hit).Succeeded());
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, -0.5f, 1e-4f);
    // The ray runs 4 units from z = -2 and meets the blocked cells after 1.5 of them: 1.5 / 4 =
    // 0.375. The normal points back towards the side the ray came from.
    EXPECT_NEAR(hit.fraction, 0.375f, 1e-4f);
    EXPECT_EQ(hit.normal, Vec3(0.0f, 0.0f, -1.0f));

    ASSERT_TRUE(grid.Raycast(Vec3(-3.0f, 0.0f, -2.0f), Vec3(3.0f, 0.0f, -1.0f), hit).Succeeded());
    // This ray stays at z = -1 or below and never reaches the wall. A miss still fills in the
    // result, with fraction 1 and the ray's end as position.
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.fraction, 1.0f);
    EXPECT_EQ(hit.position, Vec3(3.0f, 0.0f, -1.0f));
    EXPECT_TRUE(grid.Raycast(Vec3(0.0f), Vec3(1.0f), hit).Has(NavStatus::kInvalidParam))
        << "a start on a blocked cell";
}

TEST_F(NavGridTest, SmallBufferIsReportedAndFilledFromTheStart) {
    AddBox(Vec3(0.0f), Vec3(10.0f, 1.0f, 0.5f));
    Build();
    const Vec3 start(-2.0f, 0.0f, -4.0f);
    const Plan full = Find(start, Vec3(-2.0f, 0.0f, 4.0f));
    ASSERT_GE(full.corners.size(), 3u);

    const Plan cut = Find(start, Vec3(-2.0f, 0.0f, 4.0f), 2);
    // Running out of room is a flag on a successful result. The corners that fit are the first
    // ones of the full path, so the last one returned isn't the target.
    EXPECT_TRUE(cut.status.Succeeded());
    EXPECT_TRUE(cut.status.Has(NavStatus::kBufferTooSmall));
    ASSERT_EQ(cut.corners.size(), 2u);
    EXPECT_EQ(cut.corners[0], full.corners[0]);
    EXPECT_EQ(cut.corners[1], full.corners[1]);

    // With no room at all the call is refused, even though start and end are the same point.
    EXPECT_EQ(Find(start, start, 0).status, NavStatus::Failure(NavStatus::kInvalidParam));

    // The path object brings its own capacity, here 2, and the search reports the shortage the
    // same way as with a raw buffer.
    NavPath path(2);
    EXPECT_TRUE(
        grid.FindPath(start, Vec3(-2.0f, 0.0f, 4.0f), path).Has(NavStatus::kBufferTooSmall));
    EXPECT_EQ(path.Count(), 2);
    path.Clear();
    EXPECT_TRUE(path.Empty());
}

// Walkable areas and static obstacles are read at rebuild: an unlocked area
// joins the walkable ground with the rebuild that follows the unlock.
TEST_F(NavGridTest, RebuildTakesInAreasRevealedByAnUnlock) {
    AddArea(Vec3(0.0f), Vec3(10.0f, 1.0f, 10.0f));
    NavWalkableArea& annex = AddArea(Vec3(10.0f, 0.0f, 0.0f), Vec3(10.0f, 1.0f, 4.0f));
    // The annex shares the edge x = 5 with the main area but is inactive during the first build,
    // so its ground is left out and a path towards it ends early.
    annex.Object().SetActive(false);
    SceneObject& site = SceneObject::Create("Site");
    site.AddComponent<NavSurface>();
    // The surface component builds the same shared grid that the checks below query, so no call to
    // grid.Rebuild() is needed.
    ASSERT_TRUE(site.GetComponent<NavSurface>()->Build());

    const Vec3 start(0.0f);
    const Vec3 inAnnex(12.0f, 0.0f, 0.0f);
    EXPECT_FALSE(grid.IsWalkable(inAnnex));
    EXPECT_TRUE(Find(start, inAnnex).status.Has(NavStatus::kPartial));

    annex.Object().SetActive(true);
    // Grown by the radius, this box covers z from 0.7 to 2.3. The point in the annex at z = 0 is
    // therefore still free after the rebuild.
    AddBox(Vec3(12.0f, 0.0f, 1.5f), Vec3(1.0f));
    EXPECT_FALSE(grid.IsWalkable(inAnnex)) << "not before the rebuild";
    ASSERT_TRUE(site.GetComponent<NavSurface>()->Build());
    EXPECT_TRUE(grid.IsWalkable(inAnnex));
    EXPECT_FALSE(grid.IsWalkable(Vec3(12.0f, 0.0f, 1.5f)));
    EXPECT_EQ(Find(start, inAnnex).status, NavStatus::Success());
}

TEST_F(NavGridTest, BadSettingsAndUnbuiltGridAreReported) {
    Vec3 point;
    std::array<Vec3, 4> corners{};
    // Starts at -1 so that the check below proves a failed search sets the count to 0 instead of
    // leaving it alone.
    int count = -1;
    NavRaycastHit hit;
    const NavStatus notBuilt = NavStatus::Failure(NavStatus::kNotBuilt);
    EXPECT_EQ(grid.SamplePosition(Vec3(0.0f), 1.0f, point), notBuilt);
    EXPECT_EQ(grid.FindPath(Vec3(0.0f), Vec3(1.0f), corners.data(), 4, count), notBuilt);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(grid.Raycast(Vec3(0.0f), Vec3(1.0f), hit), notBuilt);
    EXPECT_EQ(grid.MoveAlongSurface(Vec3(0.0f), Vec3(1.0f), point), notBuilt);

    // Two kinds of refusal: a cell size of 0 can't divide the ground into cells, and 16 million
    // cells are more than the grid accepts.
    NavGridSettings bad;
    bad.cellSize = 0.0f;
    EXPECT_FALSE(grid.Configure(bad));
    bad = NavGridSettings{};
    bad.size = Vec2(1000.0f, 1000.0f);  // 4000 x 4000 cells
    EXPECT_FALSE(grid.Configure(bad));
    EXPECT_EQ(grid.Settings().cellSize, kCell) << "refused settings leave the old ones";

    NavGridSettings small;
    // The grid now covers x from 60 to 140 and z from -10 to 10, which leaves the origin outside.
    // At 0.25 a cell, 80 x 20 units make 320 x 80 cells.
    small.center = Vec3(100.0f, 1.5f, 0.0f);
    small.size = Vec2(80.0f, 20.0f);
    Build(small);
    EXPECT_EQ(grid.Width(), 320);
    EXPECT_EQ(grid.Depth(), 80);
    EXPECT_FALSE(grid.IsWalkable(Vec3(0.0f)));
    ASSERT_TRUE(grid.SamplePosition(Vec3(100.0f, 0.0f, 0.0f), 0.0f, point).Succeeded());
    EXPECT_EQ(point.y, 1.5f) << "points lie on the walking plane";
    // A start outside the grid is refused just like one on a blocked cell.
    EXPECT_EQ(grid.FindPath(Vec3(0.0f), Vec3(100.0f, 0.0f, 0.0f), corners.data(), 4, count),
              NavStatus::Failure(NavStatus::kInvalidParam));
}

// Doesn't use the fixture, whose own world would last for the whole test. Here the first world has
// to end before the second begins.
TEST(NavGridResetTest, NewWorldForgetsObstaclesAndGrid) {
    NavGrid& grid = NavGrid::Instance();
    {
        TestWorld world;
        SceneObject::Create("Wall").AddComponent<NavObstacle>(NavShape::Box(Vec3(0.0f), Vec3(2.0f)),
                                                              NavObstacle::kCarving);
        // The wall carves, so it appears in both counts, and the rebuild makes IsBuilt()
        // meaningful to check afterwards.
        grid.Rebuild();
        EXPECT_EQ(grid.ObstacleCount(), 1);
        EXPECT_EQ(grid.CarverCount(), 1);
    }
    // The grid object is still the same one, so empty counts and the unbuilt state show that
    // nothing from the first world carries over.
    TestWorld world;
    EXPECT_EQ(grid.ObstacleCount(), 0);
    EXPECT_EQ(grid.CarverCount(), 0);
    EXPECT_FALSE(grid.IsBuilt());
}

}  // namespace
}  // namespace engine
