#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Penner's overshoot for the Back curves (about 10 %), and its InOut variant.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

// The InOut curves run the In curve over the first half and its mirror over the second.
template <typename In>
float InOut(float t, In in) {
    return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

// The Out curve of an In curve is its mirror: 1 - in(1 - t).
template <typename In>
float Out(float t, In in) {
    return 1.0f - in(1.0f - t);
}

float Sine(float t) {
    return 1.0f - std::cos(t * kHalfPi);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Quart(float t) {
    return t * t * t * t;
}
float Back(float t) {
    return InBack(t, kBack);
}
float BackInOut(float t) {
    return InBack(t, kBackInOut);
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0.0f))
        return 0.0f;  // also NaN
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Sine(t);
        case Ease::OutSine:
            return Out(t, Sine);
        case Ease::InOutSine:
            return InOut(t, Sine);
        case Ease::InQuad:
            return Quad(t);
        case Ease::OutQuad:
            return Out(t, Quad);
        case Ease::InOutQuad:
            return InOut(t, Quad);
        case Ease::InCubic:
            return Cubic(t);
        case Ease::OutCubic:
            return Out(t, Cubic);
        case Ease::InOutCubic:
            return InOut(t, Cubic);
        case Ease::InQuart:
            return Quart(t);
        case Ease::OutQuart:
            return Out(t, Quart);
        case Ease::InOutQuart:
            return InOut(t, Quart);
        case Ease::InBack:
            return Back(t);
        case Ease::OutBack:
            return Out(t, Back);
        case Ease::InOutBack:
            return InOut(t, BackInOut);
    }
    return t;
}

}  // namespace engine
