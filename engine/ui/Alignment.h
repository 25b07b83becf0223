#pragma once
// Where content sits inside a rectangle: text inside its label, a block of children inside a
// layout group.
#include "engine/math/Types.h"

namespace engine {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The aligned point as fractions of the rectangle: x from the left edge, y from the bottom edge
// (UpperLeft is (0, 1), MiddleCenter (0.5, 0.5), LowerRight (1, 0)).
constexpr Vec2 AlignmentFraction(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
