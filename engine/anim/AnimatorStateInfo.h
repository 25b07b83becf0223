#pragma once
// What an animator reports about a playing state.
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    // Points into the animator's controller; valid while that controller lives.
    std::string_view name;
    int nameHash = 0;
    // 0 at the start of the state, 1 at the end of one play-through, and growing on: 2.0
    // after two loops. A state that does not loop keeps counting past 1 too, while its pose
    // holds the clip's last frame.
    float normalizedTime = 0.0f;
    // Seconds of one play-through at speed 1.
    float length = 0.0f;
    float speed = 1.0f;
    // The value of the state's speed parameter, 1 without one.
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
