#include "engine/random/Random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace engine {

namespace {

using State = std::array<uint64_t, 4>;

// splitmix64 spreads any seed, 0 included, over the 256 bits of state; four of its outputs
// are never all zero, the one state xoshiro cannot leave.
constexpr uint64_t SplitMix64(uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr State StateFromSeed(uint64_t seed) {
    State state{};
    for (uint64_t& word : state) {
        word = SplitMix64(seed);
    }
    return state;
}

constinit State g_state = StateFromSeed(0);

// xoshiro256** (Blackman and Vigna): 256 bits of state, period 2^256 - 1.
uint64_t Next() {
    State& s = g_state;
    const uint64_t result = std::rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 45);
    return result;
}

uint32_t Next32() {
    return static_cast<uint32_t>(Next() >> 32);
}

// Uniform in [0, range) without modulo bias (Lemire's multiply-and-reject), range >= 1.
uint32_t Below(uint32_t range) {
    uint64_t product = uint64_t{Next32()} * range;
    auto low = static_cast<uint32_t>(product);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = uint64_t{Next32()} * range;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

// Uniform in [-1, 1], both ends included.
float SignedValue() {
    return 2.0f * Random::Value() - 1.0f;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    g_state = StateFromSeed(seed);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    const auto range = static_cast<uint32_t>(int64_t{hi} - lo);
    return static_cast<int>(int64_t{lo} + Below(range));
}

float Random::Range(float lo, float hi) {
    if (!(hi > lo)) {
        return lo;
    }
    // In double, hi - lo cannot overflow; the clamp keeps the last rounding inside the range.
    const double value = lo + (double{hi} - lo) * Value();
    return std::clamp(static_cast<float>(value), lo, hi);
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 0 and 1 both reachable.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(Next() >> 40) / kSteps;
}

Vec2 Random::InsideUnitCircle() {
    // Rejection from the enclosing square: about 1.27 tries a point, and no trigonometry, whose
    // results differ between math libraries.
    while (true) {
        const Vec2 p(SignedValue(), SignedValue());
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vec3 Random::InsideUnitSphere() {
    while (true) {
        const Vec3 p(SignedValue(), SignedValue(), SignedValue());
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vec3 Random::OnUnitSphere() {
    // Marsaglia's method: a point of the disc lifted onto the sphere, uniform over its area.
    const Vec2 d = InsideUnitCircle();
    const float s = glm::dot(d, d);
    const float lift = 2.0f * std::sqrt(1.0f - s);
    return {d.x * lift, d.y * lift, 1.0f - 2.0f * s};
}

}  // namespace engine
