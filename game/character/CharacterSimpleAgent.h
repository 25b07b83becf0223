#pragma once
// The path-following walker of workers (cleaners, waiters): a SimpleAgent that plays the
// character's move state while it walks. A move's begin enters moveState on layer 0 of the
// state machine, its end (arrival or Stop) returns layer 0 to its base state, and every moving
// frame sets the run animation's speed from the agent's own MoveSpeed.
//
// moveState and stateMachine are the first of each found on the object or below it when the
// component is created; without them the agent walks unanimated.
#include "game/state_machine/SimpleAgent.h"

namespace corelib {
class StateMachine;
}

namespace game {

class MoveState;

class CharacterSimpleAgent : public SimpleAgent {
public:
    MoveState* GetMoveState() const { return moveState; }

protected:
    void OnCreate() override;
    void OnBeginMove() override;
    void OnEndMove() override;
    void OnMove() override;

private:
    MoveState* moveState = nullptr;
    corelib::StateMachine* stateMachine = nullptr;
};

}  // namespace game
