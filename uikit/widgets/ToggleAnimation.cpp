/*
 * Ties a toggle's value to two clips: OnStart subscribes and plays the clip of the current value,
 * and later changes arrive through the same OnChanged.
 */
#include "uikit/widgets/ToggleAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Toggle.h"

namespace uikit {

void ToggleAnimation::OnStart() {
    toggle = GetComponent<engine::Toggle>();
    animator = GetComponent<engine::Animator>();
    engine::Toggle* target = toggle.Get();
    if (!target)
        return;
    changedListener = target->OnValueChanged().Add([this](bool isOn) { OnChanged(isOn); });
    OnChanged(target->IsOn());
}

void ToggleAnimation::OnDestroyed() {
    // The listener captures `this`, so it must not outlive this component; the toggle itself may
    // already be gone.
    if (engine::Toggle* target = toggle.Get())
        target->OnValueChanged().Remove(changedListener);
}

void ToggleAnimation::OnChanged(bool isOn) {
    if (animator)
        triggerRoutine.Play(*this, *animator, isOn ? onTrigger : offTrigger);
}

}  // namespace uikit
