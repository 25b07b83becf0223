/*
 * Runs the wash as a small state machine polled once per frame: OnFrame moves on from the two
 * waiting states, while the end of a wash comes back through the callback handed to the variant.
 * The car is held by a handle from TakeHeadCar to OnWashed, so the later steps check whether it
 * still exists. Supplies arrive separately through the item receiver methods and meet the cycle in
 * the shared stock count.
 */
#include "game/store/CarWashController.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/car/GoCarExitState.h"
#include "game/queue/ObjectQueue.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/store/CarWashVariant.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace game {

void CarWashController::OnCreate() {
    instance = this;
    RegisterLine();
    unlockableObject = GetComponent<UnlockableObject>();
}

void CarWashController::OnDestroyed() {
    // A later car wash may already have taken over the instance; clearing it then would hide the
    // live one.
    if (instance == this)
        instance = nullptr;
    UnregisterLine();
}

bool CarWashController::IsAvailable() const {
    const UnlockableObject* builder = unlockableObject.Get();
    return builder && builder->IsUnlock();
}

ObjectQueuePoint* CarWashController::AvailableLinePlace() {
    return IsAvailable() && carQueue ? carQueue->GetAvailablePoint() : nullptr;
}

void CarWashController::OnChangdVariant(UnlockableObjectVariant& variant) {
    auto* washVariant = variant.GetComponent<CarWashVariant>();
    if (!washVariant) {
        std::fprintf(stderr,
                     "warning: car wash \"%s\": variant \"%s\" has no CarWashVariant; the car "
                     "wash keeps its variant\n",
                     Name().c_str(), variant.Name().c_str());
        return;
    }
    stock.Bind(Key);
    // The running wash is completed while currentVariant still points to the old variant, which
    // owns the brush and the callback. Complete runs OnWashed, which sets WaitCarQueue and draws
    // the label with the old capacity; the UpdateUI below redraws it with the new one. A car still
    // driving in keeps its state and is washed by the new variant.
    if (currentStatus == Status::WaitWash && currentVariant)
        currentVariant->Complete();
    else if (currentStatus == Status::None)
        currentStatus = Status::WaitCarQueue;
    currentVariant = washVariant;
    UpdateUI();
}

void CarWashController::UpdateUI() {
    stock.UpdateUI(EmptyImage, CapacityDisplay, Capacity());
}

std::int32_t CarWashController::Capacity() const {
    return currentVariant ? currentVariant->Capacity : 0;
}

void CarWashController::OnFrame() {
    // One frame runs at most one step, so a car taken now is first checked for arrival in the next
    // frame.
    switch (currentStatus) {
        case Status::WaitCarQueue:
            if (CanTakeHeadCar())
                TakeHeadCar();
            break;
        case Status::WaitCarMachine:
            if (IsCarInMachine())
                StartWash();
            break;
        // Nothing is polled here: None ends in OnChangdVariant and WaitWash in OnWashed.
        case Status::None:
        case Status::WaitWash:
            break;
    }
}

bool CarWashController::CanTakeHeadCar() const {
    // The list must be known to be non-empty before front() is read.
    if (!carQueue || carQueue->Points().empty() || stock.Count() <= 0)
        return false;
    return carQueue->Points().front().IsArrived();
}

void CarWashController::TakeHeadCar() {
    QueueObject* holder = carQueue->Points().front().QueueObject.Get();
    // A null holder stays null through the cast, so a point without an object takes the same
    // branch as a non-car.
    auto* car = dynamic_cast<CarController*>(holder);
    if (!car) {
        // Anything else in the line would block it for good: it is let through unwashed.
        if (!warnedNotCar)
            std::fprintf(stderr,
                         "warning: car wash \"%s\": \"%s\" at the head of the line is no car; "
                         "it is taken out of the line unwashed\n",
                         Name().c_str(), holder ? holder->Name().c_str() : "");
        warnedNotCar = true;
        carQueue->RemoveFirstObject();
        return;
    }
    currentCar = car;
    // A car without an agent gets no destination; IsCarInMachine then counts it as being in place.
    if (car->agent)
        car->agent->SetDestination(GetNode().Position());
    carQueue->RemoveFirstObject();
    currentStatus = Status::WaitCarMachine;
}

bool CarWashController::IsCarInMachine() const {
    const CarController* car = currentCar.Get();
    // A car gone meanwhile, or one that cannot drive, is washed where it stands.
    return !car || !car->agent || car->agent->IsArrived();
}

void CarWashController::StartWash() {
    // Set first: a variant with nothing to run finishes inside Wash.
    currentStatus = Status::WaitWash;
    if (!currentVariant) {
        OnWashed();
        return;
    }
    currentVariant->Wash([this] { OnWashed(); });
}

void CarWashController::OnWashed() {
    // The unit is used up only now, not when the car was taken, and the record is reachable from
    // outside through Data(), so the result is clamped: 3 becomes 2, and 0 stays 0.
    if (IntData* data = stock.Data())
        data->Value = std::max(data->Value - 1, 0);
    currentStatus = Status::WaitCarQueue;
    // Read before Reset empties the handle; the local pointer serves the exit and the payment
    // below.
    CarController* car = currentCar.Get();
    currentCar.Reset();
    if (car && car->GoCarExitState)
        car->GoCarExitState->GoExit();
    UpdateUI();
    if (car)
        SendPayment(*car);
}

void CarWashController::SendPayment(CarController& car) {
    CarPayment::Send(car.ItemSendPosition(), ItemGrid, kWashPrice, kWashPricePieces, kWashLook);
}

std::int32_t CarWashController::RequirementItemCount() const {
    return currentVariant ? stock.RequirementItemCount(Capacity()) : 0;
}

engine::Node& CarWashController::ItemReceiverTransform() {
    return ItemTransferPoint ? *ItemTransferPoint : GetNode();
}

void CarWashController::OnItemReceivedStart(ItemObject& item) {
    stock.OnItemReceivedStart(item);
}

// A head car that was waiting for supplies needs no wake-up here, because OnFrame repeats the
// stock check in WaitCarQueue.
void CarWashController::OnItemReceivedEnd(ItemObject& item) {
    stock.OnItemReceivedEnd(item, Key);
    UpdateUI();
}

}  // namespace game
