#pragma once
// Named events at chosen points of an animator state's timeline, each fired once per loop to
// the AnimatorStateEventListener on the animator's object (footsteps hang on these).
//
// Attach it to a state through its factory:
//   AnimatorState{.name = "Run", .loop = true,
//                 .behaviours = {AnimatorStateEvents::Factory({{"foot step left", 0.25f},
//                                                              {"foot step right", 0.75f}})}}
//
// Every frame of the state, the time within the current loop is the state's normalized time
// minus the loops counted since entry. Events not yet fired in this loop whose point it has
// reached fire in list order; once it reaches 1 the marks clear and one more loop is counted.
// So an event at 1 or beyond fires at the loop boundary, and a frame that skips several loops
// makes the count catch up one loop per frame, firing the events once in each of those frames.
// Entering the state starts the count and the marks over.
#include <string>
#include <vector>

#include "corelib/core/animator/AnimatorStateEventListener.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/Handle.h"

namespace corelib {

class AnimatorStateEvents : public engine::StateBehaviour {
public:
    struct EventInfo {
        std::string eventName;
        // The point within one loop, normally 0..1.
        float normalizedTime = 0.0f;
        // Fired in the current loop.
        bool isTriggered = false;
    };

    AnimatorStateEvents() = default;
    explicit AnimatorStateEvents(std::vector<EventInfo> events) : Events(std::move(events)) {}

    // A factory for AnimatorState::behaviours: each animator gets its own copy of `events`.
    static engine::StateBehaviourFactory Factory(std::vector<EventInfo> events);

    std::vector<EventInfo> Events;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

    float LoopCount() const { return loopCount; }

private:
    void ClearMarks();

    float loopCount = 0.0f;
    // Looked up again at the next entry once the listener is gone.
    engine::Handle<AnimatorStateEventListener> listener;
};

}  // namespace corelib
