#pragma once
// The one-object summary `drivein sim --json` prints at the end of a run.
#include <nlohmann/json.hpp>

namespace content {

class SimSummary {
public:
    static nlohmann::ordered_json Collect(double secondsRun);
};

}  // namespace content
