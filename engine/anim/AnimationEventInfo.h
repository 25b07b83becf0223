#pragma once
// What an animator's OnAnimationEvent listeners receive when playback passes a clip event.
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

struct AnimationEventInfo {
    std::string_view name;
    // The event's place in the clip (not the current time).
    float normalizedTime = 0.0f;
    int layer = 0;
    // The state that plays the clip, at the moment of firing.
    AnimatorStateInfo state;
};

}  // namespace engine
