/*
 * Sends the car to the exit point and asks the agent on each update whether it has arrived. Both
 * this way and the one without an exit end in ReturnToPool, which gives the car back and then
 * resets layer 0.
 */
#include "game/car/GoCarExitState.h"

#include <cassert>
#include <cstdio>

#include "corelib/pooling/PoolObject.h"
#include "corelib/state_machine/StateMachine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/world/WorldController.h"

namespace game {

void GoCarExitState::OnCreate() {
    stateMachine = GetComponentInParent<corelib::StateMachine>(true);
    agent = GetComponentInParent<SimpleAgent>(true);
    poolObject = GetComponentInParent<corelib::PoolObject>(true);
    assert(stateMachine && agent && poolObject &&
           "GoCarExitState belongs on a car: put it on the car's object or a child, with a "
           "StateMachine, a SimpleAgent and a PoolObject on the car");
}

void GoCarExitState::GoExit() {
    const WorldController* world = WorldController::Instance();
    const engine::Node* exitPoint = world ? world->ExitPoint : nullptr;
    if (!exitPoint || !agent) {
        if (!warnedNoExitPoint)
            std::fprintf(stderr,
                         "warning: car \"%s\" finds no exit point (WorldController::ExitPoint); "
                         "it goes back into its pool where it is\n",
                         (poolObject ? poolObject->Name() : Name()).c_str());
        // The flag is not reset between visits, so a pooled car warns once in its life and not on
        // each visit.
        warnedNoExitPoint = true;
        ReturnToPool();
        return;
    }
    // Set before the state becomes current, so the first update asks about the drive to the exit
    // and not about the previous one.
    agent->SetDestination(exitPoint->Position());
    if (stateMachine)
        stateMachine->SetState(this, 0);
}

void GoCarExitState::OnUpdate(corelib::StateMachine& /*machine*/, std::int32_t /*layer*/) {
    if (agent && agent->IsArrived())
        ReturnToPool();
}

void GoCarExitState::ReturnToPool() {
    // Back in the pool first: the car is then switched off before the base state is entered.
    if (poolObject)
        poolObject->Return();
    // Without this the exit state would stay current in layer 0 while the car lies in its pool.
    if (stateMachine)
        stateMachine->SetBaseState(0);
}

}  // namespace game
