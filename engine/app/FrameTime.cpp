/*
 * Bounds a measured frame time to 0..kMax, turning NaN into 0.
 */
#include "engine/app/FrameTime.h"

namespace engine {

float FrameTime::Clamp(double seconds) {
    if (!(seconds > 0.0))
        return 0.0f;
    return seconds < kMax ? static_cast<float>(seconds) : kMax;
}

}  // namespace engine
