#pragma once
// The one-object summary `drivein sim --json` prints at the end of a run: the game seconds run,
// then the state of the world (shown level number, shown stars, money in the bag, mission
// index), the mission chain (missions completed in this run, the running mission's kind or
// null once the chain is done) and the road's counts (RoadStats). Members whose record or counter is not loaded (a
// run that ended before the scene "Game") are null.
#include <nlohmann/json.hpp>

namespace content {

class SimSummary {
public:
    static nlohmann::ordered_json Collect(double secondsRun);
};

}  // namespace content
