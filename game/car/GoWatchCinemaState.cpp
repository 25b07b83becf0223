/*
 * Runs a visit on two fields: currentStatus says what OnUpdate polls, nextStatus what follows when
 * a drive ends. Drive sets up a via point and a target, and Arrived swaps the first for the
 * second, so a drive counts as finished only at its target. The ways in and out share GoEnterPoint
 * and are told apart by nextStatus. GoCarArea has to run first, because later steps read the area
 * and the space it stores.
 */
#include "game/car/GoWatchCinemaState.h"

#include <cassert>

#include <glm/geometric.hpp>

#include "corelib/state_machine/StateMachine.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarAgent.h"
#include "game/car/CarController.h"
#include "game/car/CarQueueState.h"
#include "game/car/GoCarExitState.h"
#include "game/car/ICarArea.h"
#include "game/car/ICarWashLine.h"
#include "game/car/ICinemaArea.h"
#include "game/queue/ObjectQueuePoint.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/ui/OrderDisplay.h"

namespace game {

void GoWatchCinemaState::OnCreate() {
    agent = GetComponentInParent<SimpleAgent>(true);
    carAgent = GetComponentInParent<CarAgent>(true);
    stateMachine = GetComponentInParent<corelib::StateMachine>(true);
    car = GetComponentInParent<CarController>(true);
    assert(agent && stateMachine && car &&
           "GoWatchCinemaState belongs on a car: put it on the car's object or a child, with a "
           "SimpleAgent, a StateMachine and a CarController on the car");
}

void GoWatchCinemaState::GoCarArea(ICinemaArea& newCinemaArea, ICarArea& carArea) {
    car->SetCarArea(&carArea);
    cinemaArea = &newCinemaArea;
    // The car is set before the reservation is lifted, so at no moment does the space look both
    // unoccupied and unreserved.
    carArea.SetCar(car);
    carArea.SetIsRezerve(false);
    HeadForEntry();
}

void GoWatchCinemaState::SetOrder(float duration) {
    if (car->OrderDisplay)
        car->OrderDisplay->Set(duration);
    car->SetHasOrder(true);
}

void GoWatchCinemaState::WatchCinema(float duration) {
    delay.Start();
    watchDuration = duration;
    currentStatus = Status::WatchCinema;
}

void GoWatchCinemaState::OnUpdate(corelib::StateMachine& /*machine*/, std::int32_t /*layer*/) {
    switch (currentStatus) {
        case Status::GoEnterPoint:
            // Tested before Arrived: while the car waits for the lane no new drive has been set
            // and the agent still stands arrived in the space, which would pass for having reached
            // the leave point.
            if (waitingToPullOut)
                PullOut();
            else if (Arrived())
                ArriveAtEntry();
            break;
        case Status::GoCarArea:
            if (Arrived())
                ParkInSpace();
            break;
        case Status::WatchCinema:
            if (delay.IsTimeOut(watchDuration))
                EndWatching();
            break;
        case Status::None:
        case Status::GoExit:
            break;
    }
}

void GoWatchCinemaState::Drive(const engine::Vec3& via, const engine::Vec3& newTarget,
                               Status status, Status next) {
    agent->SetDestination(via);
    target = newTarget;
    viaPending = true;
    currentStatus = status;
    nextStatus = next;
}

bool GoWatchCinemaState::Arrived() {
    if (!agent->IsArrived())
        return false;
    if (!viaPending)
        return true;
    // Cleared here so that the swap happens once per drive; the next arrival is then the one at
    // the target.
    viaPending = false;
    // A target on the point passed is already reached: the agent ignores it and stays arrived.
    agent->SetDestination(target);
    return agent->IsArrived();
}

void GoWatchCinemaState::HeadForEntry() {
    // An area without an entry point lets its cars drive straight to their spaces.
    const engine::Node* entry = cinemaArea->CarEntryPoint();
    const engine::Vec3 at = entry ? entry->Position() : car->GetNode().Position();
    // Via and target are the same point, so reaching it finishes the drive within a single call of
    // Arrived.
    Drive(at, at, Status::GoEnterPoint, Status::GoCarArea);
    stateMachine->SetState(this, 0);
}

void GoWatchCinemaState::HeadForLeave() {
    currentStatus = Status::GoEnterPoint;
    nextStatus = Status::GoExit;
    // Set before PullOut, which clears it when the lane is free. Otherwise it stays set and
    // OnUpdate tries again on each update.
    waitingToPullOut = true;
    PullOut();
}

void GoWatchCinemaState::PullOut() {
    const engine::Node& parking = car->CarArea()->ParkingTransform();
    const engine::Vec3 pullOut = parking.Position() + parking.Forward() * kPullOutDistance;
    const engine::Node* leaveNode = cinemaArea->CarLeavePoint();
    const engine::Vec3 leave = leaveNode ? leaveNode->Position() : pullOut;
    const engine::Vec3 way = leave - pullOut;
    // With the pull-out point at (0, 0, 0) and the leave point at (10, 0, 0), the point checked is
    // (-2, 0, 0), two units back along the way. The length test keeps normalize from a zero vector
    // when there is no leave point or it lies on the pull-out point; the pull-out point itself is
    // then checked.
    const engine::Vec3 upstream =
        glm::dot(way, way) > 0.0f ? pullOut - glm::normalize(way) * kClearanceShift : pullOut;
    // A mover that is no CarAgent cannot be asked about other cars, so such a car pulls out
    // without waiting.
    if (carAgent && carAgent->IsNear(upstream, kPullOutClearance))
        return;
    waitingToPullOut = false;
    Drive(pullOut, leave, Status::GoEnterPoint, Status::GoExit);
}

void GoWatchCinemaState::ArriveAtEntry() {
    if (nextStatus == Status::GoCarArea) {
        const engine::Node& parking = car->CarArea()->ParkingTransform();
        // For a parking place at (0, 0, 0) with forward (0, 0, 1), the car lines up at (0, 0,
        // -6.5) and then drives 6.5 units straight ahead.
        Drive(parking.Position() - parking.Forward() * kLineUpDistance, parking.Position(),
              Status::GoCarArea, Status::None);
    } else if (nextStatus == Status::GoExit) {
        Leave();
    }
}

void GoWatchCinemaState::ParkInSpace() {
    ICarArea& carArea = *car->CarArea();
    const bool turned = car->TurnTowards(carArea.ParkingTransform().Rotation());
    // Comes before the early return, so the carving is on from the first turning update until
    // EndWatching switches it off.
    car->SetCarving(true);
    if (!turned)
        return;
    // Reached once per visit: PlaceOrderOrNot moves the status on to WatchCinema, so ParkInSpace
    // is not run again.
    carArea.SetCarArrived();
    PlaceOrderOrNot();
}

void GoWatchCinemaState::PlaceOrderOrNot() {
    // The chance is drawn only when a store could serve the order.
    const bool orders =
        cinemaArea->TakesOrders() && engine::Random::Range(0, kChanceDraws) <= kOrderThreshold;
    if (orders) {
        // The item is on the car before SetOrder marks the order as open, so an open order has its
        // item in place.
        car->SetOrderItem(cinemaArea->OrderItem());
        WatchCinema(kOrderWatchDuration);
        SetOrder(kOrderWatchDuration);
    } else {
        WatchCinema(kWatchDuration);
    }
}

void GoWatchCinemaState::EndWatching() {
    HeadForLeave();
    ICarArea& carArea = *car->CarArea();
    // This clears the space's side. PayTip and a retried PullOut still read the car's own CarArea,
    // so that one has to stay set.
    carArea.SetCar(nullptr);
    carArea.SetDirty();
    car->SetCarving(false);
    // An order not delivered by now lapses unpaid; its bubble runs out on its own.
    car->SetHasOrder(false);
    PayTip();
}

void GoWatchCinemaState::PayTip() {
    const std::int32_t tipCount = cinemaArea->TipCount();
    // From half the ceiling up to one below it; just the half when that is not below it.
    const std::int32_t amount = engine::Random::Range(tipCount / 2, tipCount);
    const std::int32_t pieces = engine::Random::Range(1, kMaxTipPieces + 1);
    CarPayment::Send(GetNode().Position(), car->CarArea()->PaymentGrid(), amount, pieces, kTipLook);
}

void GoWatchCinemaState::Leave() {
    // Cleared first because the car is now handed to another state; with None, OnUpdate does
    // nothing more for this visit.
    currentStatus = Status::None;
    nextStatus = Status::None;
    ICarWashLine* washLine = ICarWashLine::Instance();
    if (ObjectQueuePoint* place = washLine ? washLine->AvailableLinePlace() : nullptr) {
        // The car wash takes the car over from its line and sends it to the exit itself.
        if (CarQueueState* queue = car->QueueState())
            queue->Approach(washLine->Approach());
        // Follows Approach because the queue state picks its first destination when it is given
        // the place.
        place->GoPoint(*car, false);
        return;
    }
    if (car->GoCarExitState)
        car->GoCarExitState->GoExit();
}

}  // namespace game
