#pragma once
// The pacing chart of one run: money, level, stars and cars served over game time, one panel
// each, as an SVG document.
#include <string>
#include <vector>

#include "autopilot/Timeline.h"

namespace autopilot {

class PacingPlot {
public:
    static std::string Svg(const std::vector<Timeline::Sample>& samples, const std::string& title);
};

}  // namespace autopilot
