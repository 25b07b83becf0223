/*
 * Fires a state's timed events at the listener on the animator's object. Entry resets the loop
 * count and the fired marks; each update then fires the unmarked events whose point the current
 * loop has reached.
 */
#include "corelib/core/animator/AnimatorStateEvents.h"

#include <memory>

#include "engine/anim/Animator.h"

namespace corelib {

engine::StateBehaviourFactory AnimatorStateEvents::Factory(std::vector<EventInfo> events) {
    return [events = std::move(events)]() -> std::unique_ptr<engine::StateBehaviour> {
        return std::make_unique<AnimatorStateEvents>(events);
    };
}

void AnimatorStateEvents::OnStateEnter(engine::Animator& animator,
                                       const engine::AnimatorStateInfo& /*stateInfo*/,
                                       int /*layerIndex*/) {
    if (!listener)
        listener = animator.GetComponent<AnimatorStateEventListener>();
    loopCount = 0.0f;
    ClearMarks();
}

void AnimatorStateEvents::OnStateUpdate(engine::Animator& /*animator*/,
                                        const engine::AnimatorStateInfo& stateInfo,
                                        int layerIndex) {
    AnimatorStateEventListener* target = listener.Get();
    // Without a listener the loop count stands still too; one added during the state is picked up
    // at the next entry.
    if (!target)
        return;
    const float local = stateInfo.normalizedTime - loopCount;
    for (EventInfo& event : Events) {
        if (event.isTriggered || local < event.normalizedTime)
            continue;
        // Marked first, so a listener that re-enters the animator does not see it pending.
        event.isTriggered = true;
        target->OnAnimationEvent().Invoke(
            AnimatorStateEventInfo(event.eventName, stateInfo, event.normalizedTime, layerIndex));
    }
    // Runs after the firing, so late events still go out: at time 1.3 with count 0 the pending
    // ones fire now, and one at 0.25 fires again on the next update.
    if (local >= 1.0f) {
        ClearMarks();
        loopCount += 1.0f;
    }
}

void AnimatorStateEvents::ClearMarks() {
    for (EventInfo& event : Events) event.isTriggered = false;
}

}  // namespace corelib
