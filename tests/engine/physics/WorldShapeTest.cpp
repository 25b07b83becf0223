/*
 * Runs pairs of spheres and boxes through the overlap query against a table of expected answers,
 * then checks which shapes count as finite. Each pair is queried in both orders, so the result
 * must be symmetric whichever kind comes first. The table puts exact contact beside a tiny gap to
 * pin down where overlap ends.
 */
#include "engine/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Shapes are closed: touching counts as overlapping, any gap does not.
TEST(WorldShapeTest, OverlapEdgeCases) {
    // Far wider than float rounding near 2, so 2 + gap is truly apart, while the exact contacts
    // use small whole numbers that floats hold without error.
    const float gap = 1e-3f;
    const float diagonal = std::sqrt(3.0f);  // corner of a unit-half box from its centre
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool overlaps;
    };
    // Several rows rule out cheaper tests. Centres offset by (1.5, 1.5) are less than 2 apart on
    // each axis but about 2.12 apart in all, so unit spheres miss. The sphere at 1.9 is 0.9 from
    // the corner on each axis: 3 * 0.81 = 2.43 exceeds its squared radius of 1, though its bounds
    // reach 0.9, inside the box.
    const Case cases[] = {
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({3, 0, 0}, 1),
         false},
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1),
         true},
        {"spheres just apart", WorldShape::Sphere({0, 0, 0}, 1),
         WorldShape::Sphere({2 + gap, 0, 0}, 1), false},
        {"sphere inside sphere", WorldShape::Sphere({0, 0, 0}, 5), WorldShape::Sphere({1, 1, 1}, 1),
         true},
        {"spheres apart on a diagonal", WorldShape::Sphere({0, 0, 0}, 1),
         WorldShape::Sphere({1.5f, 1.5f, 0}, 1), false},
        {"boxes sharing a face", WorldShape::Box({0, 0, 0}, {1, 1, 1}),
         WorldShape::Box({2, 0, 0}, {1, 1, 1}), true},
        {"boxes sharing an edge", WorldShape::Box({0, 0, 0}, {1, 1, 1}),
         WorldShape::Box({2, 2, 0}, {1, 1, 1}), true},
        {"boxes just apart", WorldShape::Box({0, 0, 0}, {1, 1, 1}),
         WorldShape::Box({2 + gap, 0, 0}, {1, 1, 1}), false},
        {"boxes apart on one axis only", WorldShape::Box({0, 0, 0}, {1, 1, 1}),
         WorldShape::Box({0.5f, 0.5f, 3}, {1, 1, 1}), false},
        {"box inside box", WorldShape::Box({0, 0, 0}, {4, 4, 4}),
         WorldShape::Box({1, 0, 1}, {0.5f, 0.5f, 0.5f}), true},
        {"sphere on a box face", WorldShape::Sphere({2, 0, 0}, 1),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere just off a box face", WorldShape::Sphere({2 + gap, 0, 0}, 1),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), false},
        // Near a corner the sphere must reach the corner, not just the box's bounds.
        {"sphere in a box's bounds but off its corner", WorldShape::Sphere({1.9f, 1.9f, 1.9f}, 1),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), false},
        {"sphere reaching a box corner", WorldShape::Sphere({2, 2, 2}, diagonal + gap),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere inside a box", WorldShape::Sphere({0.2f, 0, 0}, 0.1f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), true},
        {"box inside a sphere", WorldShape::Box({0, 0, 0}, {0.1f, 0.1f, 0.1f}),
         WorldShape::Sphere({0, 0, 0}, 3), true},
        {"point inside a box", WorldShape::Sphere({0.5f, 0.5f, 0.5f}, 0),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), true},
        {"flat box on a box", WorldShape::Box({0, 1, 0}, {1, 0, 1}),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), true},
        {"negative extents by magnitude", WorldShape::Box({2, 0, 0}, {-1, -1, -1}),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        // Mixed pairs must agree from either side, since the table names the sphere first in some
        // rows and the box first in others.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

// Each rejected shape has a single bad component, in the centre, the extents or the radius, so
// leaving any of these three out of the check fails a line here.
TEST(WorldShapeTest, NonFiniteShapesAreRecognised) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(WorldShape::Box({1, 2, 3}, {1, 1, 1}).IsFinite());
    EXPECT_FALSE(WorldShape::Box({nan, 0, 0}, {1, 1, 1}).IsFinite());
    EXPECT_FALSE(WorldShape::Box({0, 0, 0}, {1, inf, 1}).IsFinite());
    EXPECT_FALSE(WorldShape::Sphere({0, 0, 0}, nan).IsFinite());
}

}  // namespace
}  // namespace engine
