#include "uikit/widgets/AnimatedInfo.h"

#include "corelib/core/animator/AnimatorExtentions.h"
#include "engine/anim/Animator.h"
#include "uikit/widgets/AnimatedInfoPanel.h"

namespace uikit {

void AnimatedInfo::OnCreate() {
    animator = GetComponent<engine::Animator>();
}

void AnimatedInfo::Play(AnimatedInfoPanel& controller) {
    StartRoutine(PlayRoutine(&controller));
}

// A member routine: it is this message's own and ends when the message is destroyed.
engine::Routine AnimatedInfo::PlayRoutine(engine::Handle<AnimatedInfoPanel> controller) {
    if (animator) {
        animator->SetSpeed(animationSpeed);
        animator->SetTrigger(animationTriggerName);
        co_await corelib::AnimatorExtentions::WaitNormalizedTime(*animator, 0, 1.0f);
    }
    if (AnimatedInfoPanel* panel = controller.Get())
        panel->EndInfo(this);
}

}  // namespace uikit
