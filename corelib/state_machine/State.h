#pragma once
// The base of every behaviour an agent can be in (queueing, watching, cleaning, walking).
// A state is a plain component of the agent's object tree: the machine neither creates nor
// destroys it, it only tells it when it becomes or stops being the current state of a layer
// and updates it once a frame while it is. Every hook does nothing unless overridden.
#include <cstdint>

#include "engine/scene/Component.h"

namespace corelib {

class StateMachine;

class State : public engine::Component {
public:
    // Just became the current state of `layer`.
    virtual void OnEnter(StateMachine& /*stateMachine*/, std::int32_t /*layer*/) {}
    // Just stopped being the current state of `layer`.
    virtual void OnExit(StateMachine& /*stateMachine*/, std::int32_t /*layer*/) {}
    // Once a frame while current in `layer`.
    virtual void OnUpdate(StateMachine& /*stateMachine*/, std::int32_t /*layer*/) {}

protected:
    State() = default;
};

}  // namespace corelib
