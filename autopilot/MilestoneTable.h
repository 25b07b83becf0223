#pragma once
// The pacing of many runs: for every milestone of their timelines (a mission completed, a level
// reached, a point unlocked, upgraded or hired), how many runs reached it and the median and
// the 10th and 90th percentiles of the game time they reached it at (of those that did); and
// the same spread of each run's longest wait, from the start or one event to the next, up to
// its last mission completed.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace autopilot {

class MilestoneTable {
public:
    struct Row {
        std::string Milestone;
        int Reached = 0;
        double Median = 0.0;
        double P10 = 0.0;
        double P90 = 0.0;
    };

    // `timelines`: each run's "timeline" rows, as the run's report holds them; `quiet`: each
    // run's longest stretch without a reward or a goal ("longestQuiet"), when known.
    explicit MilestoneTable(const std::vector<nlohmann::json>& timelines,
                            std::vector<double> quiet = {});

    // Rows in the order of their median time.
    const std::vector<Row>& Rows() const { return rows; }
    // Each run's longest stretch of game time without an event, spread over the runs (its
    // Milestone names it).
    const Row& LongestGap() const { return longestGap; }
    // Each run's longest stretch in which nothing was collected, paid or built and no goal was
    // reached, spread over the runs.
    const Row& LongestQuiet() const { return longestQuiet; }
    // The table as aligned text lines, a header first.
    std::string Text() const;
    // The nearest-rank percentile `p` (0 to 100) of sorted values.
    static double Percentile(const std::vector<double>& sorted, double p);

private:
    static double LongestGapOf(const nlohmann::json& timeline);
    static Row Spread(std::string milestone, std::vector<double> values);

    std::vector<Row> rows;
    Row longestGap;
    Row longestQuiet;
    int runs = 0;
};

}  // namespace autopilot
