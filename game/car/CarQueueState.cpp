/*
 * Runs the drive over one counter, passed: while it is below the approach's size the agent heads
 * for an approach point, after that for the place itself, and then the car turns. Approach has to
 * come before GoPoint, which picks the first destination from that counter. The counter stays at
 * the approach's size afterwards, so later moves up the line go straight to the new place.
 */
#include "game/car/CarQueueState.h"

#include <cassert>

#include "corelib/state_machine/StateMachine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarController.h"
#include "game/queue/ObjectQueue.h"
#include "game/queue/ObjectQueuePoint.h"
#include "game/queue/QueueObject.h"
#include "game/state_machine/SimpleAgent.h"

namespace game {

void CarQueueState::OnCreate() {
    stateMachine = GetComponentInParent<corelib::StateMachine>(true);
    agent = GetComponentInParent<SimpleAgent>(true);
    car = GetComponentInParent<CarController>(true);
    assert(stateMachine && agent && car &&
           "CarQueueState belongs on a car: put it on the car's object or a child, with a "
           "StateMachine, a SimpleAgent and a CarController on the car");
}

void CarQueueState::Approach(std::span<const engine::Vec3> points) {
    approach = points;
    passed = 0;
}

void CarQueueState::GoPoint(QueueObject& newQueueObject, ObjectQueuePoint& newPoint) {
    queueObject = &newQueueObject;
    point = &newPoint;
    if (!agent || !stateMachine)
        return;
    // With two approach points and passed at 1, the car keeps heading for approach[1]; OnUpdate
    // reads the new place once passed reaches 2.
    agent->SetDestination(passed < approach.size() ? approach[passed] : newPoint.Position());
    stateMachine->SetState(this, 0);
}

void CarQueueState::OnUpdate(corelib::StateMachine& /*machine*/, std::int32_t /*layer*/) {
    if (!point || !car || !agent || !agent->IsArrived())
        return;
    if (passed < approach.size()) {
        ++passed;
        agent->SetDestination(passed < approach.size() ? approach[passed] : point->Position());
        return;
    }
    // Asked again on each update until the turn is complete, so IsArrived is not raised while the
    // car still turns.
    if (!car->TurnTowards(point->ObjectQueue().GetNode().Rotation()))
        return;
    queueObject->IsArrived = true;
    stateMachine->SetBaseState(0);
}

}  // namespace game
