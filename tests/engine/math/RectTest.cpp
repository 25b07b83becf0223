/*
 * Pins down the rectangle's derived corners and centre, negative sizes, point containment and
 * overlap. The cases share one convention: min edges belong to the rectangle and max edges don't,
 * so neighbours can tile without claiming a point twice.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, DerivedGeometry) {
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.Min(), Vec2(10, 20));
    EXPECT_EQ(r.Max(), Vec2(40, 60));
    EXPECT_EQ(r.Center(), Vec2(25, 40));
    EXPECT_EQ(r.Size(), Vec2(30, 40));
}

TEST(Rect, NegativeSizeCoversTheSameArea) {
    // The origin is the max corner here: 40 - 30 = 10 and 60 - 40 = 20 give the same min corner as
    // a positive size would.
    const Rect flipped{40, 60, -30, -40};
    EXPECT_EQ(flipped.Min(), Vec2(10, 20));
    EXPECT_EQ(flipped.Max(), Vec2(40, 60));
    EXPECT_EQ(flipped.Center(), Vec2(25, 40));
    EXPECT_TRUE(flipped.Contains(Vec2(15, 25)));
    EXPECT_TRUE(flipped.Overlaps(Rect{0, 0, 12, 22}));
}

TEST(Rect, MinMaxAcceptsCornersInEitherOrder) {
    EXPECT_EQ(Rect::MinMax(Vec2(1, 2), Vec2(4, 6)), (Rect{1, 2, 3, 4}));
    // Only x comes swapped, so the corners have to be sorted on each axis separately.
    EXPECT_EQ(Rect::MinMax(Vec2(4, 2), Vec2(1, 6)), (Rect{1, 2, 3, 4}));
}

TEST(Rect, ContainsIncludesMinEdgesOnly) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vec2 point;
        bool expected;
    };
    const Case cases[] = {
        {{5, 2}, true},  {{0, 0}, true},       {{0, 4.99f}, true}, {{10, 2}, false},
        {{5, 5}, false}, {{-0.01f, 2}, false}, {{5, -1}, false},   {{10, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.expected) << c.point.x << ", " << c.point.y;
    }
    // A point on a shared edge belongs to exactly one of two neighbours.
    const Rect right{10, 0, 10, 5};
    EXPECT_NE(r.Contains(Vec2(10, 2)), right.Contains(Vec2(10, 2)));
    // With zero size the min and max edges coincide and the excluded max edge wins, so not even
    // its own corner is inside.
    EXPECT_FALSE((Rect{3, 3, 0, 0}).Contains(Vec2(3, 3)));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool expected;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true},    // corner overlap
        {{2, 2, 3, 3}, true},      // inside
        {{-5, -5, 20, 20}, true},  // encloses
        {{10, 0, 5, 5}, false},    // touches the right edge
        {{0, 10, 5, 5}, false},    // touches the top edge
        {{11, 11, 2, 2}, false},   // apart
        {{5, 5, 0, 0}, false},     // no area
        {{5, -5, 0, 20}, false},   // a line through it has no area
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.expected)
            << c.other.x << ", " << c.other.y << ", " << c.other.width << ", " << c.other.height;
        // Swapping the operands catches an overlap test that checks edges or empty size on one
        // side only.
        EXPECT_EQ(c.other.Overlaps(r), c.expected) << "symmetric";
    }
}

}  // namespace
}  // namespace engine
