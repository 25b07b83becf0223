/*
 * Checks with one table of cases that SaturatingCounter::Add keeps the sum of a 32-bit value and a
 * 64-bit delta within the given bounds.
 */
#include "game/data/SaturatingCounter.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(SaturatingCounterTest, SumsStopAtTheBoundsForEveryDelta) {
    struct Case {
        std::int32_t value;
        std::int64_t delta;
        std::int32_t least;
        std::int32_t most;
        std::int32_t want;
    };
    // Adding kMax64 to kMax, or kMin64 to kMin, overflows a plain 64-bit sum, so widening alone is
    // not enough. The bounds are the caller's and not the type's: with most at kMax - 1, kMax - 2
    // plus 5 gives kMax - 1.
    const Case cases[] = {
        {0, 0, 0, kMax, 0},
        {5, 3, 0, kMax, 8},
        {5, -6, 0, kMax, 0},
        {kMax - 1, 1, 0, kMax, kMax},
        {kMax - 1, 2, 0, kMax, kMax},
        {kMax, kMax, 0, kMax, kMax},
        {kMax, kMax64, 0, kMax, kMax},
        {kMax, kMin64, 0, kMax, 0},
        {0, kMin, 0, kMax, 0},
        {kMin, kMin64, kMin, kMax, kMin},
        {kMin, kMax64, kMin, kMax, kMax},
        {kMax - 2, 5, 0, kMax - 1, kMax - 1},
        {-4, 1, 0, kMax, 0},  // a value below the bounds comes back within them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " + " << c.delta << " within " << c.least
                                          << " ... " << c.most);
        EXPECT_EQ(SaturatingCounter::Add(c.value, c.delta, c.least, c.most), c.want);
    }
}

}  // namespace
}  // namespace game
