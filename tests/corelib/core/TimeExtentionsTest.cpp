/*
 * Pins how TimeExtentions::ToTimeString writes a number of seconds as days, hours, minutes and
 * seconds. A table covers the limit on components and the inputs that give empty text; a further
 * test changes a unit name, which is shared static state and has to be restored.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "corelib/core/TimeExtentions.h"

namespace corelib {
namespace {

constexpr int kDay = 86400;

struct TimeStringCase {
    int seconds;
    // Limits how many components are written, not which units may appear.
    int maxUnit;
    const char* expected;
};

void PrintTo(const TimeStringCase& c, std::ostream* out) {
    *out << c.seconds << " s, maxUnit " << c.maxUnit;
}

class ToTimeStringTable : public ::testing::TestWithParam<TimeStringCase> {};

TEST_P(ToTimeStringTable, WritesAtMostMaxUnitNonZeroComponents) {
    const TimeStringCase& c = GetParam();
    EXPECT_EQ(TimeExtentions::ToTimeString(c.seconds, c.maxUnit), c.expected)
        << c.seconds << " s, maxUnit " << c.maxUnit;
}

// A zero component is skipped and does not use up the limit: 3605 s with a limit of 2 is 1 h, 0
// min and 5 s, written "1h 5s". What exceeds the limit is cut, not rounded. Zero or negative
// seconds, or a limit below 1, give empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToTimeStringTable,
    ::testing::Values(TimeStringCase{kDay + 3600 + 60 + 1, 4, "1d 1h 1m 1s"},
                      TimeStringCase{kDay + 3600 + 60 + 1, 2, "1d 1h"},
                      TimeStringCase{3605, 2, "1h 5s"}, TimeStringCase{59, 3, "59s"},
                      TimeStringCase{kDay, 3, "1d"}, TimeStringCase{3 * kDay + 59, 4, "3d 59s"},
                      TimeStringCase{40 * kDay, 1, "40d"}, TimeStringCase{0, 4, ""},
                      TimeStringCase{3605, 0, ""}, TimeStringCase{3605, -1, ""},
                      TimeStringCase{-90, 4, ""}));

TEST(TimeExtentionsTest, UnitNamesAreWritable) {
    const std::string previous = TimeExtentions::dayShort;
    TimeExtentions::dayShort = "T";
    EXPECT_EQ(TimeExtentions::ToTimeString(std::chrono::seconds(2 * kDay + 7), 4), "2T 7s");
    TimeExtentions::dayShort = previous;
}

}  // namespace
}  // namespace corelib
