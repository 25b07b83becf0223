#pragma once
// One game played by the autopilot from a new game, headless with fixed 1/60 s frames: the
// start-up scene loads "Game", the autopilot plays for the asked game seconds (or until an
// invariant breaks), and the run ends the way a closing app does. Progress lives in a memory
// store for the run and no analytics lines are written, so no saved game is read or touched and
// a seed always plays the same game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autopilot/InvariantChecker.h"
#include "autopilot/Timeline.h"

namespace autopilot {

class AutopilotRun {
public:
    struct Options {
        double Seconds = 60.0;
        std::uint64_t Seed = 0;
    };
    struct Result {
        // The sim summary's totals, then the money books ("moneyHeld", "moneyCameIn"),
        // "longestCarStay", "timeline" and "invariants" (held, or which failed when and why).
        nlohmann::ordered_json Report;
        std::vector<Timeline::Sample> Samples;
        std::optional<InvariantChecker::Failure> Failure;
        long Frames = 0;
    };

    static constexpr float kFrameTime = 1.0f / 60.0f;

    static Result Play(const Options& options);
};

}  // namespace autopilot
