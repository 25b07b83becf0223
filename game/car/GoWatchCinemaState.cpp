#include "game/car/GoWatchCinemaState.h"

#include <cassert>
#include <string>

#include "corelib/state_machine/StateMachine.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarController.h"
#include "game/car/GoCarExitState.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/CinemaScene.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/ItemType.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemStackGrid.h"
#include "game/queue/ObjectQueue.h"
#include "game/queue/ObjectQueuePoint.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/store/CarWashController.h"
#include "game/world/GameController.h"

namespace game {

void GoWatchCinemaState::OnCreate() {
    agent = GetComponentInParent<SimpleAgent>(true);
    stateMachine = GetComponentInParent<corelib::StateMachine>(true);
    car = GetComponentInParent<CarController>(true);
    assert(agent && stateMachine && car &&
           "GoWatchCinemaState belongs on a car: put it on the car's object or a child, with a "
           "SimpleAgent, a StateMachine and a CarController on the car");
}

void GoWatchCinemaState::GoCarArea(CinemaArea& newCinemaArea, CarArea& carArea) {
    car->SetCarArea(&carArea);
    cinemaArea = &newCinemaArea;
    carArea.SetCar(car);
    carArea.SetIsRezerve(false);
    HeadForEntry(Status::GoCarArea);
}

void GoWatchCinemaState::SetOrder(float /*duration*/) {
    // The bubble opens here (car->OrderDisplay->Set(duration)) once the HUD provides it.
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
            if (agent->IsArrived())
                ArriveAtEntry();
            break;
        case Status::GoCarArea:
            if (agent->IsArrived())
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

void GoWatchCinemaState::HeadForEntry(Status next) {
    // An area without an entry point lets its cars drive straight to and from their spaces.
    const engine::Node* entry = cinemaArea->EnterPoint;
    agent->SetDestination(entry ? entry->Position() : car->GetNode().Position());
    stateMachine->SetState(this, 0);
    currentStatus = Status::GoEnterPoint;
    nextStatus = next;
}

void GoWatchCinemaState::ArriveAtEntry() {
    if (nextStatus == Status::GoCarArea) {
        agent->SetDestination(car->CarArea()->GetNode().Position());
        currentStatus = Status::GoCarArea;
    } else if (nextStatus == Status::GoExit) {
        Leave();
    }
}

void GoWatchCinemaState::ParkInSpace() {
    CarArea& carArea = *car->CarArea();
    const bool turned = car->TurnTowards(carArea.GetNode().Rotation());
    car->SetCarving(true);
    if (!turned)
        return;
    carArea.SetCarArrived();
    PlaceOrderOrNot();
}

void GoWatchCinemaState::PlaceOrderOrNot() {
    // The chance is drawn only when a store could serve the order.
    const bool orders = cinemaArea->GetAvailableStore() != nullptr &&
                        engine::Random::Range(0, kChanceDraws) <= kOrderThreshold;
    if (orders) {
        WatchCinema(kOrderWatchDuration);
        SetOrder(kOrderWatchDuration);
    } else {
        WatchCinema(kWatchDuration);
    }
}

void GoWatchCinemaState::EndWatching() {
    HeadForEntry(Status::GoExit);
    CarArea& carArea = *car->CarArea();
    carArea.SetCar(nullptr);
    if (carArea.ClearableArea)
        carArea.ClearableArea->SetDirty();
    car->SetCarving(false);
    // An order not delivered by now lapses unpaid; its bubble runs out on its own.
    car->SetHasOrder(false);
    PayTip();
}

void GoWatchCinemaState::PayTip() {
    const CinemaScene* film = cinemaArea->CurrentCinemaScene;
    const std::int32_t tipCount = film ? film->TipCount : 0;
    // From half the ceiling up to one below it; just the half when that is not below it.
    const std::int32_t amount = engine::Random::Range(tipCount / 2, tipCount);
    const std::int32_t pieces = engine::Random::Range(1, kMaxTipPieces + 1);
    GameController* game = GameController::Instance();
    game::ItemStackGrid* grid = car->CarArea()->ItemStackGrid;
    if (!game || !grid)
        return;
    game->SendItem(GetNode().Position(), *grid, std::string(ItemType::kMoney), amount, pieces,
                   [](ItemObject& piece) {
                       piece.SetIsCollectible(true);
                       piece.EnableSendVibration = false;
                       piece.LerpJump = CarController::kPaymentLerpJump;
                   });
}

void GoWatchCinemaState::Leave() {
    currentStatus = Status::None;
    nextStatus = Status::None;
    CarWashController* carWash = CarWashController::Instance();
    ObjectQueue* washLine = carWash && carWash->IsAvailable() ? carWash->CarQueue() : nullptr;
    if (ObjectQueuePoint* place = washLine ? washLine->GetAvailablePoint() : nullptr) {
        // The car wash takes the car over from its line and sends it to the exit itself.
        place->GoPoint(*car, false);
        return;
    }
    if (car->GoCarExitState)
        car->GoCarExitState->GoExit();
}

}  // namespace game
