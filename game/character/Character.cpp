/*
 * Looks for the animator and the state machine from this object downwards, but for the agent on
 * this object alone.
 */
#include "game/character/Character.h"

#include "corelib/state_machine/StateMachine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"

namespace game {

void Character::OnCreate() {
    animator = GetComponentInChildren<engine::Animator>(true);
    agent = GetComponent<engine::NavAgent>();
    stateMachine = GetComponentInChildren<corelib::StateMachine>(true);
}

}  // namespace game
