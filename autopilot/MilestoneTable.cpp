/*
 * Turns many runs' timelines into one table of when milestones are reached. The constructor does
 * all the work: it takes one time per milestone from each run, pools the times by name, and has
 * Spread reduce each pool to a count and three percentiles. Waits go through the same Spread, so
 * they print in the same columns. Text only formats the finished rows.
 */
#include "autopilot/MilestoneTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace autopilot {

namespace {

// The same naming as Timeline::MilestoneName, read back from a report row.
std::string Name(const nlohmann::json& row) {
    // A missing key falls back to an empty text or 0, so an incomplete row still gets a name.
    const std::string kind = row.value("kind", "");
    const std::string name = row.value("name", "");
    const std::string level = std::to_string(row.value("level", 0));
    if (kind == "mission")
        return "mission " + level + " " + name;
    if (kind == "level")
        return "level " + name;
    return kind + " " + name + " " + level;
}

}  // namespace

MilestoneTable::MilestoneTable(const std::vector<nlohmann::json>& timelines,
                               std::vector<double> quiet)
    : runs(static_cast<int>(timelines.size())) {
    std::map<std::string, std::vector<double>> times;
    std::vector<double> gaps;
    for (const nlohmann::json& timeline : timelines) {
        // try_emplace keeps the first row of a name, so a milestone repeated within one run counts
        // once and Reached cannot exceed the number of runs.
        std::map<std::string, double> first;
        for (const nlohmann::json& row : timeline)
            first.try_emplace(Name(row), row.value("t", 0.0));
        for (const auto& [milestone, time] : first) times[milestone].push_back(time);
        gaps.push_back(LongestGapOf(timeline));
    }
    for (auto& [milestone, values] : times) rows.push_back(Spread(milestone, std::move(values)));
    // The map hands rows over in name order, and the stable sort keeps that order between equal
    // medians.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.Median < b.Median; });
    longestGap = Spread("longest gap between events", std::move(gaps));
    longestQuiet = Spread("longest wait for a reward or goal", std::move(quiet));
}

double MilestoneTable::LongestGapOf(const nlohmann::json& timeline) {
    // Up to the last mission completed: past the chain there is no goal to wait for, and what
    // the player buys then says nothing about its pacing.
    double chainEnd = 0.0;
    for (const nlohmann::json& row : timeline)
        if (row.value("kind", "") == "mission")
            chainEnd = std::max(chainEnd, row.value("t", 0.0));
    // The leading 0 makes the wait before the first event count. With missions at 30 and 100, an
    // event at 50 and a purchase at 400, the purchase is dropped and the longest gap is 50.
    std::vector<double> times{0.0};
    for (const nlohmann::json& row : timeline)
        if (row.value("t", 0.0) <= chainEnd)
            times.push_back(row.value("t", 0.0));
    std::sort(times.begin(), times.end());
    double longest = 0.0;
    for (size_t i = 1; i < times.size(); ++i) longest = std::max(longest, times[i] - times[i - 1]);
    return longest;
}

MilestoneTable::Row MilestoneTable::Spread(std::string milestone, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {std::move(milestone), static_cast<int>(values.size()), Percentile(values, 50.0),
            Percentile(values, 10.0), Percentile(values, 90.0)};
}

double MilestoneTable::Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0.0;
    // Five values at p = 50 give ceil(2.5) = 3, so index 2; p = 0 gives rank 0, which is held at
    // index 0.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string MilestoneTable::Text() const {
    std::string text;
    char line[160];
    std::snprintf(line, sizeof line, "%-40s %7s %9s %9s %9s\n", "milestone", "reached", "p10 s",
                  "median s", "p90 s");
    text += line;
    const auto addRow = [&](const Row& row) {
        const std::string reached = std::to_string(row.Reached) + "/" + std::to_string(runs);
        std::snprintf(line, sizeof line, "%-40s %7s %9.1f %9.1f %9.1f\n", row.Milestone.c_str(),
                      reached.c_str(), row.P10, row.Median, row.P90);
        text += line;
    };
    for (const Row& row : rows) addRow(row);
    addRow(longestGap);
    // Without quiet times this row would show only zeros, so it is left out.
    if (longestQuiet.Reached > 0)
        addRow(longestQuiet);
    return text;
}

}  // namespace autopilot
