#include <gtest/gtest.h>

#include "engine/nav/NavFootprint.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

struct ContainsCase {
    const char* what;
    Vec2 point;  // (x, z)
    float margin;
    bool inside;
};

// A box 4 long (local x) and 1 deep, on a node turned 90 degrees about up, so
// that its long side runs along world z; and scaled 2x in local z.
TEST(NavFootprintTest, BoxFollowsNodeTurnAndScale) {
    TestWorld world;
    SceneObject& object = SceneObject::Create("Box");
    object.GetNode().SetPosition(Vec3(10.0f, 3.0f, 0.0f));
    object.GetNode().SetRotation(glm::angleAxis(glm::radians(90.0f), kWorldUp));
    object.GetNode().SetLocalScale(Vec3(1.0f, 1.0f, 2.0f));
    const NavFootprint footprint =
        NavFootprint::Of(NavShape::Box(Vec3(0.0f), Vec3(4.0f, 1.0f, 1.0f)), object.GetNode());

    // Local x (half length 2) now runs along world -z; local z (half 0.5 x 2) along world x.
    const ContainsCase cases[] = {
        {"centre", {10.0f, 0.0f}, 0.0f, true},
        {"end of the long side", {10.0f, -1.9f}, 0.0f, true},
        {"past the long side", {10.0f, 2.1f}, 0.0f, false},
        {"scaled depth", {10.9f, 0.0f}, 0.0f, true},
        {"past the scaled depth", {11.1f, 0.0f}, 0.0f, false},
        {"within the margin of a side", {11.25f, 0.0f}, 0.3f, true},
        {"margin is round at a corner", {11.25f, 2.25f}, 0.3f, false},
        {"within the round corner", {11.15f, 2.15f}, 0.3f, true},
    };
    for (const ContainsCase& c : cases) {
        EXPECT_EQ(footprint.Contains(c.point, c.margin), c.inside) << c.what;
    }
}

TEST(NavFootprintTest, CylinderUsesLargerGroundScale) {
    TestWorld world;
    SceneObject& object = SceneObject::Create("Post");
    object.GetNode().SetLocalScale(Vec3(1.0f, 5.0f, 3.0f));
    const NavFootprint footprint =
        NavFootprint::Of(NavShape::Cylinder(Vec3(1.0f, 0.0f, 0.0f), 0.5f), object.GetNode());
    EXPECT_TRUE(footprint.Contains({1.0f, 1.45f}, 0.0f));
    EXPECT_FALSE(footprint.Contains({1.0f, 1.55f}, 0.0f));
    EXPECT_TRUE(footprint.Contains({1.0f, 1.75f}, 0.3f));
    Vec2 low;
    Vec2 high;
    footprint.Bounds(0.5f, low, high);
    EXPECT_FLOAT_EQ(low.x, -1.0f);
    EXPECT_FLOAT_EQ(high.y, 2.0f);
}

}  // namespace
}  // namespace engine
