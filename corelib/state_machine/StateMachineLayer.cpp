/*
 * Switches the current state of a layer and tells the old state, the new one and the machine's
 * listeners.
 */
#include "corelib/state_machine/StateMachineLayer.h"

#include "corelib/state_machine/State.h"
#include "corelib/state_machine/StateMachine.h"

namespace corelib {

void StateMachineLayer::SetBaseState(StateMachine& stateMachine, std::int32_t layer) {
    Set(BaseState, stateMachine, layer);
}

void StateMachineLayer::Set(State* state, StateMachine& stateMachine, std::int32_t layer) {
    // Without this test, setting the current state again would run its OnExit and OnEnter once
    // more.
    if (state == CurrentState)
        return;
    State* const previous = CurrentState;
    CurrentState = state;
    if (previous)
        previous->OnExit(stateMachine, layer);
    if (state)
        state->OnEnter(stateMachine, layer);
    stateMachine.OnChangedStateEvent.Invoke(state, layer);
}

}  // namespace corelib
