#include "corelib/core/animator/AnimatorExtentions.h"

#include "engine/anim/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Handle.h"

namespace corelib {

namespace {

// The animator reports a layer it does not have itself (once).
bool HasState(const engine::Animator& animator, std::int32_t layer) {
    return !animator.GetCurrentStateInfo(layer).name.empty();
}

// Takes a handle, not a reference: the animator may go away while the routine waits.
engine::Routine WaitFor(engine::Handle<engine::Animator> animator, std::int32_t layer,
                        float normalizedTime) {
    co_await engine::EndOfFrame();
    co_await engine::Until([animator, layer, normalizedTime] {
        const engine::Animator* target = animator.Get();
        return !target || !HasState(*target, layer) ||
               AnimatorExtentions::IsNormalizedTime(*target, layer, normalizedTime);
    });
}

}  // namespace

bool AnimatorExtentions::IsNormalizedTime(const engine::Animator& animator, std::int32_t layer,
                                          float normalizedTime) {
    if (!HasState(animator, layer))
        return false;
    return !animator.IsInTransition(layer) &&
           animator.GetCurrentStateInfo(layer).normalizedTime >= normalizedTime;
}

engine::Routine AnimatorExtentions::WaitNormalizedTime(engine::Animator& animator,
                                                       std::int32_t layer, float normalizedTime) {
    return WaitFor(engine::Handle<engine::Animator>(&animator), layer, normalizedTime);
}

}  // namespace corelib
