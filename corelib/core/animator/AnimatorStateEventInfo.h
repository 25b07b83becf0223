#pragma once
// What a listener learns when a state event fires: the event, the point of the state's
// timeline it was placed at (not the time reached), the layer and the state as it was then.
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"

namespace corelib {

struct AnimatorStateEventInfo {
    // Points into the firing behaviour's event list (as stateInfo.name points into the
    // controller): valid during the call; copy it to keep it.
    std::string_view eventName;
    float normalizedTime = 0.0f;
    std::int32_t layerIndex = 0;
    engine::AnimatorStateInfo stateInfo;

    AnimatorStateEventInfo(std::string_view eventName, const engine::AnimatorStateInfo& stateInfo,
                           float normalizedTime, std::int32_t layerIndex)
        : eventName(eventName),
          normalizedTime(normalizedTime),
          layerIndex(layerIndex),
          stateInfo(stateInfo) {}
};

}  // namespace corelib
