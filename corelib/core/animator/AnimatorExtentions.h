#pragma once
// Waiting for an animator layer to play its current state up to a point: the UI waits this
// way for open, close and press clips to finish.
//
//   animator.SetTrigger("Open");
//   co_await AnimatorExtentions::WaitNormalizedTime(animator, 0, 1.0f);
#include <cstdint>

#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}

namespace corelib {

class AnimatorExtentions {
public:
    // True when `layer` is not cross-fading and its current state has reached `normalizedTime`
    // (which keeps growing over loops). False for a layer or state the animator does not have.
    static bool IsNormalizedTime(const engine::Animator& animator, std::int32_t layer,
                                 float normalizedTime);

    // A routine for the caller to run or await: it waits for the end of this frame, so that a
    // trigger set or state played now has been applied by the animator, then checks once a
    // frame until IsNormalizedTime holds. It also ends when the animator is destroyed or has no
    // state on `layer` to wait for, so a waiting sequence cannot hang on a missing animation.
    static engine::Routine WaitNormalizedTime(engine::Animator& animator, std::int32_t layer,
                                              float normalizedTime);
};

}  // namespace corelib
