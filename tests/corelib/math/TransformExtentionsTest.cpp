/*
 * Checks the distance test and the view angle test of TransformExtentions with one table. For each
 * case a source and a target are placed in a fresh world, and the same limit is passed to both
 * functions, as a distance to one and as a full angle in degrees to the other.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "corelib/math/TransformExtentions.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using engine::Vec3;

struct GeometryCase {
    // An offset from the source, not a position in the world.
    Vec3 target;
    float limit;
    bool distanceOk;
    bool angleOk;
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << "offset (" << c.target.x << ", " << c.target.y << ", " << c.target.z << "), limit "
         << c.limit;
}

class TransformExtentionsTable : public ::testing::TestWithParam<GeometryCase> {
protected:
    engine::testing::TestWorld world;
};

// The source stands at (1, 0, 1) facing +z.
TEST_P(TransformExtentionsTable, TestsDistanceAndFlattenedViewAngle) {
    const GeometryCase& c = GetParam();
    engine::SceneObject& source = engine::SceneObject::Create("source");
    engine::SceneObject& target = engine::SceneObject::Create("target");
    source.GetNode().SetPosition(Vec3(1, 0, 1));
    // With the source away from the origin, code that took the target's position for the offset
    // would fail.
    target.GetNode().SetPosition(Vec3(1, 0, 1) + c.target);
    EXPECT_EQ(TransformExtentions::CheckDistance(source.GetNode(), target.GetNode(), c.limit),
              c.distanceOk);
    EXPECT_EQ(TransformExtentions::CheckAngle(source.GetNode(), target.GetNode(), c.limit),
              c.angleOk);
}

// Both limits are inclusive, and the angle is compared with half of its limit. The offset (3, 4,
// 0) is 5 long, so 5 passes and 4.99 does not; without its height it points along +x, 90 degrees
// from the view. Straight above, nothing is left once the height is removed, and a target without
// a direction counts as in view even at a limit of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformExtentionsTable,
    ::testing::Values(GeometryCase{Vec3(3, 4, 0), 5.0f, true, false},  // 90 deg > 2.5
                      GeometryCase{Vec3(3, 4, 0), 4.99f, false, false},
                      GeometryCase{Vec3(1, 0, 1), 90.0f, true, true},  // 45 deg <= 45
                      GeometryCase{Vec3(1, 0, 1), 89.0f, true, false},
                      GeometryCase{Vec3(1, 9, 1), 90.0f, true, true},    // height removed
                      GeometryCase{Vec3(0, 5, 0), 0.0f, false, true},    // straight above
                      GeometryCase{Vec3(0, 0, 0), 0.0f, true, true},     // same point
                      GeometryCase{Vec3(0, 0, -2), 360.0f, true, true},  // behind: 180 deg
                      GeometryCase{Vec3(0, 0, -2), 359.0f, true, false}));

}  // namespace
}  // namespace corelib
