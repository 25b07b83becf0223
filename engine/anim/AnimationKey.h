#pragma once
// One key of a clip track: a value at a time in seconds from the start of the clip.
#include "engine/math/Types.h"

namespace engine {

struct AnimationKey {
    float time = 0.0f;
    // Position offset, Euler degrees or scale; a CanvasAlpha key uses x only.
    Vec3 value{0.0f};
};

}  // namespace engine
