#pragma once
// Evaluates the easing curves of Ease.h.
#include "engine/tween/Ease.h"

namespace engine {

class Easing {
public:
    Easing() = delete;

    // Eased progress for linear progress `t`. t is clamped to [0, 1]; the result is exactly 0 at
    // t = 0 and exactly 1 at t = 1 for every curve, so animations land on their end values. In
    // between the Back curves leave [0, 1].
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
