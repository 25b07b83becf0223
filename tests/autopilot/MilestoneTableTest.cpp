#include "autopilot/MilestoneTable.h"

#include <gtest/gtest.h>

namespace {

nlohmann::json Event(double t, const char* kind, const char* name, int level) {
    return {{"t", t}, {"kind", kind}, {"name", name}, {"level", level}};
}

TEST(MilestoneTableTest, LongestGapCountsFromTheStartToTheLastMissionAndSpreadsOverTheRuns) {
    const std::vector<nlohmann::json> timelines = {
        // Gaps 10, 5, 30: the longest is between the last two of the chain; what comes after
        // its last mission is no wait for a goal.
        {Event(10, "mission", "A", 1), Event(15, "level", "2", 0), Event(45, "mission", "B", 2),
         Event(500, "upgrade", "D", 2)},
        // The wait for the first event is the longest.
        {Event(25, "mission", "A", 1), Event(30, "unlock", "C", 1)},
        // Nothing happened.
        nlohmann::json::array(),
    };
    const autopilot::MilestoneTable table(timelines);
    const autopilot::MilestoneTable::Row& gap = table.LongestGap();
    EXPECT_EQ(gap.Reached, 3);
    EXPECT_DOUBLE_EQ(gap.P10, 0.0);
    EXPECT_DOUBLE_EQ(gap.Median, 25.0);
    EXPECT_DOUBLE_EQ(gap.P90, 30.0);
    EXPECT_NE(table.Text().find("longest gap between events"), std::string::npos);
    EXPECT_EQ(table.Text().find("longest wait for a reward or goal"), std::string::npos)
        << "no row without the runs' figures";
}

TEST(MilestoneTableTest, LongestWaitForARewardSpreadsTheRunsFigures) {
    const autopilot::MilestoneTable table({nlohmann::json::array(), nlohmann::json::array(),
                                           nlohmann::json::array()},
                                          {12.0, 4.0, 30.0});
    const autopilot::MilestoneTable::Row& wait = table.LongestQuiet();
    EXPECT_EQ(wait.Reached, 3);
    EXPECT_DOUBLE_EQ(wait.P10, 4.0);
    EXPECT_DOUBLE_EQ(wait.Median, 12.0);
    EXPECT_DOUBLE_EQ(wait.P90, 30.0);
    EXPECT_NE(table.Text().find("longest wait for a reward or goal"), std::string::npos);
}

}  // namespace
