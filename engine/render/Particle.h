#pragma once
// One live particle of a ParticleEffect, in world space.
#include "engine/math/Types.h"

namespace engine {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;       // seconds since it was emitted
    float lifetime = 1.0f;  // seconds it lives in all
};

}  // namespace engine
