#pragma once
// A way out of a state (or out of any state of a layer) into another state. It is taken when
// every condition holds and, with an exit time, when the source state reaches that time.
// A transition needs at least one condition or an exit time.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Normalized time of the source state. Below 1 on a looping state the transition may be
    // taken each time a loop passes that point; otherwise from the moment it is reached.
    std::optional<float> exitTime;
    // Seconds of cross-fade (playback speed applies); 0 switches within the frame.
    float duration = 0.0f;
    // Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
};

}  // namespace engine
