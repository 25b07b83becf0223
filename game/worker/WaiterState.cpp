/*
 * Runs the waiter as a loop of statuses that OnUpdate dispatches once per call. Fetch heads for
 * the store, TakeStoreItems fills the column while FindCar searches from the same step, and
 * DeliveryItem ends in Fetch again whether it served the car or lost the order. Movement is only
 * requested here; progress is read back through IsArrived, so a step is repeated until its
 * condition holds.
 */
#include "game/worker/WaiterState.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarController.h"
#include "game/character/CharacterSimpleAgent.h"
#include "game/cinema/CarArea.h"
#include "game/data/IntData.h"
#include "game/data/ItemType.h"
#include "game/item/ItemObject.h"
#include "game/item/VerticalItemStack.h"
#include "game/points/StopPoint.h"
#include "game/store/StoreController.h"
#include "game/store/StoreItemSource.h"

namespace game {

namespace {

void Hand(ItemObject& item, IItemReceiver& receiver) {
    item.LerpJump = WaiterState::kItemLerpJump;
    item.EnableSendVibration = false;
    item.Send(receiver);
}

engine::Node& OrderPlace(CarArea& space) {
    return space.OrderPoint ? *space.OrderPoint : space.GetNode();
}

}  // namespace

void WaiterState::OnCreate() {
    // The source is looked up once, so Store must be set before creation; without a source
    // TakeStoreItem takes nothing.
    if (Store && Store->OutStopPoint)
        storeItemSource = Store->OutStopPoint->GetComponent<StoreItemSource>();
}

void WaiterState::OnEnter(corelib::StateMachine&, std::int32_t) {
    currentStatus = Status::Decision;
}

void WaiterState::OnUpdate(corelib::StateMachine&, std::int32_t) {
    switch (currentStatus) {
        case Status::Decision:
            Fetch();
            break;
        case Status::TakeStoreItems:
            TakeStoreItems();
            break;
        case Status::DeliveryItem:
            DeliveryItem();
            break;
        case Status::None:
        case Status::FindCar:
            break;
    }
}

void WaiterState::Fetch() {
    currentStatus = Status::TakeStoreItems;
    if (Agent && Store && Store->OutStopPoint)
        Agent->SetDestination(Store->OutStopPoint->GetNode().Position());
}

void WaiterState::TakeStoreItems() {
    // An unstarted delay lets the first item go at once. The delay restarts even when
    // TakeStoreItem took nothing, so an empty store is tried again only after kTakeItemDelay.
    if (IsArrived() && (!delay.IsStart() || delay.IsTimeOut(kTakeItemDelay))) {
        TakeStoreItem();
        delay.Start();
    }
    // Called before arrival too, since items left over from an earlier trip can already serve a
    // car.
    FindCar();
}

void WaiterState::TakeStoreItem() {
    if (!ItemStack || !storeItemSource || ItemStack->Count() >= Capacity || StoreCount() <= 0)
        return;
    if (ItemObject* item = storeItemSource->GetItem())
        Hand(*item, *ItemStack);
}

void WaiterState::FindCar() {
    if (findCarDelay.IsStart() && !findCarDelay.IsTimeOut(kFindCarDelay))
        return;
    // Checked before findCarDelay starts, so updates without an out item do not use up the search
    // interval.
    if (!CarriesOutItem())
        return;
    currentCar = nullptr;
    for (CarArea* space : CarAreas) {
        CarController* car = space ? space->Car() : nullptr;
        if (car && car->HasOrder()) {
            currentCar = car;
            if (Agent)
                Agent->SetDestination(OrderPlace(*space).Position());
            currentStatus = Status::DeliveryItem;
            break;
        }
    }
    findCarDelay.Start();
}

void WaiterState::DeliveryItem() {
    // Asked again on every update, because another waiter may have filled the order during the
    // walk.
    if (!currentCar || !currentCar->HasOrder()) {
        currentCar = nullptr;
        Fetch();
        return;
    }
    if (!IsArrived())
        return;
    // An item still flying in from the store cannot be handed on yet; it lands within 0.5 s.
    ItemObject* item = ItemStack ? ItemStack->PopByName(Store->OutItem->ItemName) : nullptr;
    // Nothing could be popped yet: the status stays DeliveryItem and the next update tries again.
    if (!item)
        return;
    Hand(*item, *currentCar);
    currentCar = nullptr;
    Fetch();
}

bool WaiterState::IsArrived() const {
    return !Agent || Agent->IsArrived();
}

bool WaiterState::CarriesOutItem() const {
    if (!ItemStack || !Store || !Store->OutItem)
        return false;
    for (const ItemObject* item : ItemStack->Items()) {
        if (item->ItemType == Store->OutItem)
            return true;
    }
    return false;
}

std::int32_t WaiterState::StoreCount() const {
    const IntData* data = Store ? Store->StoreData() : nullptr;
    return data ? data->Value : 0;
}

}  // namespace game
