#pragma once
// The one seedable random generator of the process. Game logic draws every random number
// here, so a run with a fixed frame step and a seed repeats exactly.
//
// The generator is xoshiro256** seeded through splitmix64, and every draw is built from its
// bits with integer arithmetic, exact float steps and sqrt only (no library distributions, no
// trigonometry), so a seed yields the same sequence on every platform and standard library.
// Until Seed is called the generator is in the state Seed(0) gives.
//
// Not thread-safe: call from the main (game) thread only. Nothing here allocates.
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

class Random {
public:
    Random() = delete;

    // Restarts the sequence; the same seed always gives the same sequence of draws.
    static void Seed(uint64_t seed);

    // Integer uniformly drawn from [lo, hi) (hi excluded), without bias; lo, and no draw, when
    // hi <= lo.
    static int Range(int lo, int hi);
    // Float uniformly drawn from [lo, hi], both ends included; lo, and no draw, when hi <= lo.
    static float Range(float lo, float hi);
    // Float uniformly drawn from [0, 1], both ends included.
    static float Value();

    // Point uniformly drawn from the disc of radius 1 (length <= 1).
    static Vec2 InsideUnitCircle();
    // Point uniformly drawn from the ball of radius 1 (length <= 1).
    static Vec3 InsideUnitSphere();
    // Direction uniformly drawn from the sphere of radius 1 (length 1 up to rounding).
    static Vec3 OnUnitSphere();
};

}  // namespace engine
