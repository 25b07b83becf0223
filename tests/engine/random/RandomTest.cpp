/*
 * Checks the shared random generator for repeatable sequences, exact bounds and even
 * distributions. The generator keeps its state between calls, so the fixture seeds it before each
 * test and tests that compare sequences seed it again themselves. With a fixed seed the
 * statistical tests give the same result on each run; their tolerances leave room for a different
 * but equally uniform sequence.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

class RandomTest : public testing::Test {
protected:
    // Without this a test would start wherever the previous one left the generator, and its result
    // would depend on which tests ran before it.
    void SetUp() override { Random::Seed(12345); }
};

// A mix of every kind of draw, so that a change to any of them shows.
std::vector<float> DrawMixedSequence() {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
        // Whole numbers this small convert to float exactly, so the cast hides no difference
        // between two sequences.
        values.push_back(static_cast<float>(Random::Range(-100, 100)));
        values.push_back(Random::Range(-2.0f, 3.0f));
        values.push_back(Random::Value());
        const Vec2 p = Random::InsideUnitCircle();
        values.push_back(p.x);
        values.push_back(p.y);
        const Vec3 d = Random::OnUnitSphere();
        values.push_back(d.z);
    }
    return values;
}

TEST_F(RandomTest, SameSeedGivesSameSequence) {
    Random::Seed(7);
    const std::vector<float> first = DrawMixedSequence();
    Random::Seed(7);
    // Exact float equality is intended: the same seed must repeat all 300 values, six from each of
    // 50 rounds, bit for bit.
    EXPECT_EQ(DrawMixedSequence(), first);
    Random::Seed(8);
    EXPECT_NE(DrawMixedSequence(), first);
}

// Values of the reference xoshiro256** seeded through splitmix64: a change here breaks every
// recorded seed, on every platform.
TEST_F(RandomTest, SequenceMatchesReferenceGenerator) {
    Random::Seed(42);
    // Order matters as much as the values, because each draw moves the generator on.
    const std::array<int, 8> expected42 = {83, 378, 680, 924, 991, 769, 719, 850};
    for (int value : expected42) {
        EXPECT_EQ(Random::Range(0, 1000), value);
    }
    Random::Seed(0);
    const std::array<int, 8> expected0 = {60, 74, 10, 41, 73, 99, 42, 53};
    for (int value : expected0) {
        EXPECT_EQ(Random::Range(0, 100), value);
    }
    // Seeding again makes this the first draw rather than the ninth. The quotient is about 0.0839,
    // in line with the 83 out of 1000 drawn first from the same seed above.
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), 1406987.0f / 16777215.0f);
}

TEST_F(RandomTest, IntRangeIsHalfOpen) {
    struct Case {
        int lo;
        int hi;
    };
    // {0, 1} can give only 0, and {INT_MIN, INT_MAX} spans 2^32 - 1 values, a width that does not
    // fit in an int.
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {-5, 5},
                          {0, 360},
                          {-3, -1},
                          {INT_MIN, INT_MAX},
                          {INT_MAX - 1, INT_MAX},
                          {INT_MIN, INT_MIN + 2}};
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.lo, c.hi);
            ASSERT_GE(value, c.lo) << "[" << c.lo << ", " << c.hi << ")";
            ASSERT_LT(value, c.hi) << "[" << c.lo << ", " << c.hi << ")";
        }
    }
}

TEST_F(RandomTest, EmptyOrInvertedRangesReturnLo) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // Here hi - lo would overflow an int, so the order of the bounds has to be settled before any
    // subtraction.
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(Random::Range(5.0f, 2.0f), 5.0f);
    // NaN compares false with everything, so a guard written as hi <= lo would let it through.
    EXPECT_EQ(Random::Range(1.0f, NAN), 1.0f);
}

TEST_F(RandomTest, SmallIntRangeHitsEveryValueRoughlyEvenly) {
    constexpr int kBuckets = 10;
    constexpr int kDraws = 100000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) {
        // The index relies on the upper bound being excluded: a draw of 10 would land past the
        // last bucket.
        ++counts[static_cast<size_t>(Random::Range(0, kBuckets))];
    }
    for (int count : counts) {
        // Each bucket expects 10000 with a standard deviation near 95, so the allowed 1000 is
        // reached by a real bias, not by chance.
        EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 10);
    }
}

TEST_F(RandomTest, WideIntRangeHasNoModuloBias) {
    // 3e9 values do not divide 2^32: a plain modulo would give the lowest 1.29e9 of them
    // twice the chance (60% of draws instead of 43%).
    const int lo = INT_MIN;
    const int hi = static_cast<int>(int64_t{INT_MIN} + 3'000'000'000);
    // The excess of 2^32 over 3e9 is 1294967296, which puts this limit at -852516352; 64-bit
    // arithmetic is needed because 2^32 does not fit in an int.
    const int64_t doubledBelow = int64_t{lo} + ((int64_t{1} << 32) - 3'000'000'000);
    constexpr int kDraws = 20000;
    int below = 0;
    for (int i = 0; i < kDraws; ++i) {
        below += Random::Range(lo, hi) < doubledBelow ? 1 : 0;
    }
    const double expected = 1294967296.0 / 3e9;
    EXPECT_NEAR(static_cast<double>(below) / kDraws, expected, 0.03);
}

TEST_F(RandomTest, FloatRangeIsClosed) {
    struct Case {
        float lo;
        float hi;
    };
    // The last range is wider than FLT_MAX, so hi - lo becomes infinite in float. Between 100 and
    // 100.0001 there are only about a dozen float steps, where rounding could carry a result past
    // hi.
    const Case cases[] = {{0, 1},           {-2.5f, 2.5f},   {-0.3f, 0.3f},
                          {100, 100.0001f}, {1e-30f, 1e30f}, {-FLT_MAX, FLT_MAX}};
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const float value = Random::Range(c.lo, c.hi);
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, c.lo) << "[" << c.lo << ", " << c.hi << "]";
            ASSERT_LE(value, c.hi) << "[" << c.lo << ", " << c.hi << "]";
        }
    }
}

TEST_F(RandomTest, ValueCoversZeroToOneUniformly) {
    constexpr int kDraws = 100000;
    double sum = 0.0;
    // The extremes start at the opposite ends, so the first draw replaces them.
    float smallest = 1.0f;
    float largest = 0.0f;
    for (int i = 0; i < kDraws; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
        smallest = std::fmin(smallest, value);
        largest = std::fmax(largest, value);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    // The chance that 100000 uniform draws all miss the lowest thousandth is about e^-100.
    EXPECT_LT(smallest, 0.001f);
    EXPECT_GT(largest, 0.999f);
}

TEST_F(RandomTest, InsideUnitCircleFillsTheDisc) {
    constexpr int kDraws = 40000;
    std::array<int, 4> quadrants{};
    double sumSquaredLength = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const Vec2 p = Random::InsideUnitCircle();
        const float squaredLength = glm::dot(p, p);
        ASSERT_LE(squaredLength, 1.0f);
        sumSquaredLength += squaredLength;
        // The two signs form an index from 0 to 3: negative x adds 1 and negative y adds 2, so
        // (-0.5, 0.5) counts in quadrant 1.
        ++quadrants[(p.x < 0 ? 1u : 0u) + (p.y < 0 ? 2u : 0u)];
    }
    for (int count : quadrants) {
        EXPECT_NEAR(count, kDraws / 4, kDraws / 40);
    }
    // Uniform over the area, not over the radius: the mean squared length is 1/2.
    EXPECT_NEAR(sumSquaredLength / kDraws, 0.5, 0.01);
}

TEST_F(RandomTest, SpherePointsAreUniform) {
    constexpr int kDraws = 40000;
    double insideSquared = 0.0;
    double onZSquared = 0.0;
    Vec3 onSum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 inside = Random::InsideUnitSphere();
        ASSERT_LE(glm::dot(inside, inside), 1.0f);
        insideSquared += glm::dot(inside, inside);

        const Vec3 on = Random::OnUnitSphere();
        // Scaling a vector to unit length rounds, so the length is compared with a tolerance,
        // unlike the strict limit for points inside.
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        onSum += on;
        // The squares of x, y and z sum to 1 on the sphere, so with no favoured axis each averages
        // 1/3.
        onZSquared += on.z * on.z;
    }
    EXPECT_NEAR(insideSquared / kDraws, 3.0 / 5.0, 0.01);  // mean r^2 over the ball
    EXPECT_NEAR(onZSquared / kDraws, 1.0 / 3.0, 0.01);     // no pole is favoured
    // Squares cannot tell one hemisphere from the other; the mean vector can, as it stays near
    // zero only when opposite directions balance.
    EXPECT_NEAR(glm::length(onSum / static_cast<float>(kDraws)), 0.0f, 0.02f);
}

}  // namespace
}  // namespace engine
