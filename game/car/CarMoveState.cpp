/*
 * Fills both pointers once, at creation, by searching upwards from the state's own object, so
 * Agent and StateMachine are plain reads.
 */
#include "game/car/CarMoveState.h"

#include "corelib/state_machine/StateMachine.h"
#include "engine/scene/SceneObject.h"
#include "game/state_machine/SimpleAgent.h"

namespace game {

void CarMoveState::OnCreate() {
    agent = GetComponentInParent<SimpleAgent>(true);
    stateMachine = GetComponentInParent<corelib::StateMachine>(true);
}

}  // namespace game
