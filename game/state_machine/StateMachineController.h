#pragma once
// The state machine placed on cars and characters: every layer enters its base state when
// the component is created, and every layer's current state is updated once a frame.
#include "corelib/state_machine/StateMachine.h"

namespace game {

class StateMachineController final : public corelib::StateMachine {
public:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace game
