#pragma once
// A named point on a clip's timeline, fired once per loop when playback passes it.
#include <string>

namespace engine {

struct AnimationEvent {
    std::string name;
    // Point within one play-through: 0 is the start, 1 the end.
    float normalizedTime = 0.0f;
};

}  // namespace engine
