/*
 * Checks how a collider's own size and centre combine with its node's transform into a world
 * shape. One test runs a table of placements over a 2 x 1 x 3 box, the other works through a
 * single sphere under a turned parent. Shapes are read straight after the transforms are set, with
 * no world step between, so the tests also pin down that GetWorldShape follows the node as it
 * stands.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// Compares one component at a time so that a failure names the axis. The tolerance leaves room for
// rounding in the rotations, where a quarter turn need not give exact zeros.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name << ": " << what << ".x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name << ": " << what << ".y";
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name << ": " << what << ".z";
}

// The parent is at (10, 0, 0), scaled by 2 and turned 90 degrees about +y
// (+z goes to +x, +x goes to -z); the collider's node sits under it.
struct ShapeCase {
    const char* name;
    std::function<void(Node& parent, Node& node)> place;
    Vec3 center;
    Vec3 halfExtents;  // (r, r, r) for the sphere
};

TEST(ColliderTest, BoxFollowsWorldPositionScaleAndRotation) {
    TestWorld world;
    const float s45 = std::sqrt(0.5f);
    const ShapeCase cases[] = {
        {"at the origin", [](Node&, Node&) {}, {0, 0, 0}, {1, 0.5f, 1.5f}},
        {"moved",
         [](Node&, Node& n) {
             n.SetPosition({1, 2, 3});
         },
         {1, 2, 3},
         {1, 0.5f, 1.5f}},
        {"scaled",
         [](Node&, Node& n) {
             // A negative scale must not produce a negative half extent: z stays 1.5 * |-1| = 1.5
             // while x grows to 1 * 2 = 2.
             n.SetLocalScale({2, 1, -1});
         },
         {0, 0, 0},
         {2, 0.5f, 1.5f}},
        {"turned 90 about y",
         [](Node&, Node& n) { n.SetLocalRotation(Math::Euler(0, 90, 0)); },
         {0, 0, 0},
         {1.5f, 0.5f, 1}},
        // The enclosing box of the turned box: both half extents project onto x and z.
        {"turned 45 about y",
         [](Node&, Node& n) { n.SetLocalRotation(Math::Euler(0, 45, 0)); },
         {0, 0, 0},
         {2.5f * s45, 0.5f, 2.5f * s45}},
        {"under a moved, scaled, turned parent",
         [](Node& p, Node& n) {
             p.SetPosition({10, 0, 0});
             p.SetLocalScale(2);
             p.SetLocalRotation(Math::Euler(0, 90, 0));
             // Passing false keeps the node's local values, so the parent applies on top of them:
             // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (12, 0, 0). The
             // half extents double to (2, 1, 3), then the turn swaps x and z.
             n.SetParent(&p, false);
             n.SetLocalPosition({0, 0, 1});
         },
         {12, 0, 0},
         {3, 1, 2}},
    };
    for (const ShapeCase& c : cases) {
        SceneObject& parent = SceneObject::Create("Parent");
        SceneObject& object = SceneObject::Create("Box");
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize({2, 1, 3});
        c.place(parent.GetNode(), object.GetNode());
        const WorldShape shape = box.GetWorldShape();
        EXPECT_EQ(shape.GetKind(), WorldShape::Kind::Box) << c.name;
        ExpectNear(shape.Center(), c.center, "center", c.name);
        ExpectNear(shape.HalfExtents(), c.halfExtents, "half extents", c.name);
    }
}

TEST(ColliderTest, CenterIsInLocalSpaceAndSphereScalesByLargestAxis) {
    TestWorld world;
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetNode().SetPosition({10, 0, 0});
    parent.GetNode().SetLocalRotation(Math::Euler(0, 90, 0));
    SceneObject& object = SceneObject::Create("Ball", &parent.GetNode());
    // A sphere stays round under uneven scale, so the largest factor sets its radius: 0.5 * 3 =
    // 1.5.
    object.GetNode().SetLocalScale({1, 3, 2});
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetCenter({1, 0, 0});  // local +x: scaled by 1, turned to world -z

    const WorldShape shape = sphere.GetWorldShape();
    EXPECT_EQ(shape.GetKind(), WorldShape::Kind::Sphere);
    ExpectNear(shape.Center(), {10, 0, -1}, "center", "sphere");
    EXPECT_NEAR(shape.Radius(), 1.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
