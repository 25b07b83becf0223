/*
 * Turns presses and releases into clips through one shared trigger routine, and passes clicks
 * straight to the listeners. Without an animator on the object the clips are skipped, but clicks
 * are still reported.
 */
#include "uikit/widgets/AnimatedButton.h"

#include "engine/anim/Animator.h"

namespace uikit {

void AnimatedButton::OnCreate() {
    animator = GetComponent<engine::Animator>();
    if (animator)
        animator->SetEnabled(false);
}

void AnimatedButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    PlayTrigger(DownTrigger);
}

void AnimatedButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    PlayTrigger(UpTrigger);
}

void AnimatedButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    onClick.Invoke();
}

void AnimatedButton::PlayTrigger(const std::string& trigger) {
    if (animator)
        triggerRoutine.Play(*this, *animator, trigger);
}

}  // namespace uikit
