#pragma once
// The pacing of many runs: for every milestone of their timelines (a mission completed, a level
// reached, a point unlocked, upgraded or hired), how many runs reached it and the median and
// the 10th and 90th percentiles of the game time they reached it at (of those that did).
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

    // `timelines`: each run's "timeline" rows, as the run's report holds them.
    explicit MilestoneTable(const std::vector<nlohmann::json>& timelines);

    // Rows in the order of their median time.
    const std::vector<Row>& Rows() const { return rows; }
    // The table as aligned text lines, a header first.
    std::string Text() const;
    // The nearest-rank percentile `p` (0 to 100) of sorted values.
    static double Percentile(const std::vector<double>& sorted, double p);

private:
    std::vector<Row> rows;
    int runs = 0;
};

}  // namespace autopilot
