/*
 * Maps the walking agent's begin, move and end hooks onto state changes and an animation speed.
 */
#include "game/character/CharacterSimpleAgent.h"

#include "corelib/state_machine/StateMachine.h"
#include "game/state_machine/MoveState.h"

namespace game {

void CharacterSimpleAgent::OnCreate() {
    SimpleAgent::OnCreate();
    moveState = GetComponentInChildren<MoveState>(true);
    stateMachine = GetComponentInChildren<corelib::StateMachine>(true);
}

void CharacterSimpleAgent::OnBeginMove() {
    // Entering needs both pointers, while OnEndMove can return to the base state without a
    // moveState.
    if (stateMachine && moveState)
        stateMachine->SetState(moveState, 0);
}

void CharacterSimpleAgent::OnEndMove() {
    if (stateMachine)
        stateMachine->SetBaseState(0);
}

void CharacterSimpleAgent::OnMove() {
    if (moveState)
        moveState->SetMoveSpeed(MoveSpeed);
}

}  // namespace game
