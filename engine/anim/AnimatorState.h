#pragma once
// The description of one state of a layer, as content writes it:
//   AnimatorState{.name = "Run", .clip = run, .loop = true, .speedParameter = "RunningSpeed"}
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateBehaviour.h"

namespace engine {

struct AnimatorState {
    std::string name;
    // Null: the state poses nothing and lasts `length` seconds.
    std::shared_ptr<const AnimationClip> clip;
    float length = 1.0f;
    bool loop = false;
    // Playback speed of the state; negative values count as 0.
    float speed = 1.0f;
    // Name of a float parameter that multiplies `speed`; empty for none.
    std::string speedParameter;
    std::vector<StateBehaviourFactory> behaviours;
};

}  // namespace engine
