/*
 * Switches an animator on for one clip and off again after it, with `running` remembering the
 * routine that will do the switching off.
 */
#include "uikit/widgets/AnimatorTriggerRoutine.h"

#include "corelib/core/animator/AnimatorExtentions.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

namespace uikit {

void AnimatorTriggerRoutine::Play(engine::Component& owner, engine::Animator& animator,
                                  std::string_view trigger) {
    animator.SetEnabled(true);
    // The earlier routine has to go before the new one starts; left waiting, it could disable the
    // animator under the new clip.
    owner.StopRoutine(running);
    running = owner.StartRoutine(PlayThenDisable(&animator, trigger));
}

// `trigger` is read before the first wait only, while the caller's text is still there.
engine::Routine AnimatorTriggerRoutine::PlayThenDisable(engine::Handle<engine::Animator> animator,
                                                        std::string_view trigger) {
    animator->SetTrigger(trigger);
    co_await corelib::AnimatorExtentions::WaitNormalizedTime(*animator.Get(), 0, 1.0f);
    // The animator may have been destroyed during the wait, so the handle is asked again.
    if (engine::Animator* target = animator.Get())
        target->SetEnabled(false);
}

}  // namespace uikit
