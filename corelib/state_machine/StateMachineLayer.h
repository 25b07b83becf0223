#pragma once
// One layer of a StateMachine: the state it starts in and returns to, and the state it
// updates now. Set in the scene data; LayerName only labels it there.
#include <cstdint>
#include <string>

#include "corelib/state_machine/State.h"

namespace corelib {

class StateMachine;

class StateMachineLayer {
public:
    virtual ~StateMachineLayer() = default;

    std::string LayerName;
    // Non-owning: states live on the agent's object tree with the machine.
    State* BaseState = nullptr;
    State* CurrentState = nullptr;

    // Set(BaseState, ...).
    virtual void SetBaseState(StateMachine& stateMachine, std::int32_t layer);
    // OnUpdate of the current state, if there is one. Here rather than in the source file: every
    // machine runs it for every layer each frame.
    void Update(StateMachine& stateMachine, std::int32_t layer) {
        if (CurrentState)
            CurrentState->OnUpdate(stateMachine, layer);
    }

    // Makes `state` (or none) current: nothing at all when it already is; otherwise the
    // current state is switched first, then the old state's OnExit, the new one's OnEnter and
    // the machine's OnChangedStateEvent run, so every callback already sees the new state.
    void Set(State* state, StateMachine& stateMachine, std::int32_t layer);
};

}  // namespace corelib
