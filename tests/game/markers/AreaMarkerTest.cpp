/*
 * Checks that the random points an AreaMarker draws stay inside a box centred on its local origin,
 * reach close to the faces of that box, and come from the shared seeded generator. Both tests set
 * Size and then call GetRandomLocalPosition: one judges the extremes of many draws, the other
 * repeats a single draw by hand from the same seed.
 */
#include "game/markers/AreaMarker.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;

class AreaMarkerTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    AreaMarker& marker = engine::SceneObject::Create("Dirty Area").AddComponent<AreaMarker>();
};

TEST_F(AreaMarkerTest, PositionsFillTheBoxCentredOnTheMarker) {
    struct Case {
        const char* name;
        Vec3 size;
        Vec3 half;
    };
    const Case cases[] = {
        {"flat box", {4.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 1.0f}},
        {"default size", {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}},
        {"negative size spans its magnitude", {-4.0f, 2.0f, -2.0f}, {2.0f, 1.0f, 1.0f}},
    };
    EXPECT_EQ(marker.Size, Vec3(1.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marker.Size = c.size;
        // Both extremes start at the centre, so draws that stay on one side leave the other at 0
        // and fail the spread check.
        Vec3 low(0.0f);
        Vec3 high(0.0f);
        // The outer tenth of a half extent is 5% of the axis, so 400 uniform draws all miss it
        // with a chance near 1e-9.
        for (int draw = 0; draw < 400; ++draw) {
            const Vec3 point = marker.GetRandomLocalPosition();
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            EXPECT_GE(low[axis], -c.half[axis]);
            EXPECT_LE(high[axis], c.half[axis]);
            // Spread over the whole extent, not bunched in the middle.
            EXPECT_LT(low[axis], -0.9f * c.half[axis] + 1e-6f);
            // For a half extent of 2 the highest draw must pass 1.8. On the flat axis both sides
            // are 0, and the 1e-6 lets the strict comparison hold.
            EXPECT_GT(high[axis], 0.9f * c.half[axis] - 1e-6f);
        }
    }
}

TEST_F(AreaMarkerTest, DrawsXThenYThenZFromTheSeededGenerator) {
    marker.Size = Vec3(4.0f, 6.0f, 2.0f);
    engine::Random::Seed(42);
    const Vec3 point = marker.GetRandomLocalPosition();
    // Seeding again restarts the sequence, so the three ranges below must be drawn in axis order
    // to match.
    engine::Random::Seed(42);
    const float x = engine::Random::Range(-2.0f, 2.0f);
    const float y = engine::Random::Range(-3.0f, 3.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    EXPECT_EQ(point, Vec3(x, y, z));
}

}  // namespace
}  // namespace game
