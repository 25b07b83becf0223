/*
 * Leads the avatar through filling a store and emptying it again, moving on when the carried count
 * or the store's stock crosses zero. OnStart checks the store, its storage and both pads before it
 * leaves status None, so the later states use them unchecked. Each state looks at one condition
 * per frame, and the stock has to be seen above zero before an empty store can count as the end.
 */
#include "game/mission/StoreMission.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterController.h"
#include "game/data/IntData.h"
#include "game/item/ItemSourcePointBase.h"
#include "game/item/VerticalItemStack.h"
#include "game/mission/MissionPath.h"
#include "game/points/StopPoint.h"
#include "game/store/StoreController.h"

namespace game {

std::vector<engine::Node*> StoreMission::FocusObjects() const {
    if (!focusObject)
        return {};
    return {focusObject};
}

void StoreMission::OnStart() {
    currentStatus = Status::None;
    focusObject = nullptr;
    engine::Node* node = MissionPath::Find(StorePath);
    storeController = node ? node->Object().GetComponentInChildren<StoreController>() : nullptr;
    if (!storeController || !storeController->Storage || !storeController->InStopPoint ||
        !storeController->OutStopPoint) {
        SetMissing("store with its storage and pads at", StorePath);
        return;
    }
    currentStatus = Status::TakeStorageItems;
    focusObject = &storeController->Storage->GetNode();
    arrow = SpawnArrow(*focusObject, kArrowOffset);
    // Goods already in the store, say 3, would otherwise satisfy FillStoreItems before the avatar
    // delivers any; UpdateUI follows the write so that it works from the new value.
    if (IntData* stock = storeController->StoreData())
        stock->Value = 0;
    storeController->UpdateUI();
}

void StoreMission::OnUpdate() {
    switch (currentStatus) {
    case Status::TakeStorageItems: {
        const CharacterController* avatar = CharacterController::Instance();
        // Anything on the avatar's stack counts here; the kind of item is not compared with the
        // store's goods.
        if (avatar && avatar->VerticalItemStack && avatar->VerticalItemStack->Count() > 0) {
            PointAt(storeController->InStopPoint->GetNode());
            currentStatus = Status::FillStoreItems;
        }
        break;
    }
    case Status::FillStoreItems:
        if (Stock() > 0) {
            PointAt(storeController->OutStopPoint->GetNode());
            currentStatus = Status::TakeStoreItems;
        }
        break;
    case Status::TakeStoreItems:
        if (Stock() <= 0) {
            // The arrow is just switched off here; OnCompleted destroys it.
            if (Arrow3D* live = arrow.Get())
                live->Object().SetActive(false);
            currentStatus = Status::DeliveryItems;
        }
        break;
    case Status::None:
    case Status::DeliveryItems: break;
    }
}

// A store without stock data reads as 0, which holds FillStoreItems back and would end
// TakeStoreItems.
std::int32_t StoreMission::Stock() const {
    const IntData* stock = storeController->StoreData();
    return stock ? stock->Value : 0;
}

void StoreMission::PointAt(engine::Node& node) {
    focusObject = &node;
    AimArrow(arrow, node, kArrowOffset);
}

}  // namespace game
