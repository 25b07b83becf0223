#include "content/SimSummary.h"

#include <cmath>

namespace content {

nlohmann::ordered_json SimSummary::Collect(double secondsRun) {
    nlohmann::ordered_json summary;
    // Frame times are floats; round off their summing noise.
    summary["seconds"] = std::round(secondsRun * 1000.0) / 1000.0;
    return summary;
}

}  // namespace content
