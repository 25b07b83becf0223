#pragma once
// The shape of a value animation's progress over its duration, after Robert
// Penner's easing equations. In* start slowly, Out* end slowly, InOut* do
// both; the Back kinds overshoot (Out) or wind up (In) by about 10 %.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
};

// What an animation uses when its caller names no easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

}  // namespace engine
