#pragma once
// The base state of a car's layer 0: the car stands or rolls where its last behaviour state
// left it (waiting in a line, parked) and does nothing of its own.
#include "corelib/state_machine/State.h"

namespace corelib {
class StateMachine;
}

namespace game {

class SimpleAgent;

class CarMoveState : public corelib::State {
public:
    // The car's mover and machine, found among the state's ancestors when it is created; null
    // before that and on an object without them.
    SimpleAgent* Agent() const { return agent; }
    corelib::StateMachine* StateMachine() const { return stateMachine; }

    void OnCreate() override;

private:
    SimpleAgent* agent = nullptr;
    corelib::StateMachine* stateMachine = nullptr;
};

}  // namespace game
