/*
 * Guides a supply run by polling: first what the avatar carries, then the station's stock. OnStart
 * refuses to run without the station, its source and its pad, so the later steps use them without
 * checking again. The focus node changes together with the arrow, so a camera flight started
 * midway visits the current target.
 */
#include "game/mission/StorangeMission.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterController.h"
#include "game/data/IntData.h"
#include "game/data/ItemType.h"
#include "game/item/IRequiredItemPoint.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemSourcePoint.h"
#include "game/item/VerticalItemStack.h"
#include "game/mission/MissionPath.h"
#include "game/points/StopPoint.h"

namespace game {

std::vector<engine::Node*> StorangeMission::FocusObjects() const {
    if (!focusObject)
        return {};
    return {focusObject};
}

void StorangeMission::OnStart() {
    currentStatus = Status::None;
    focusObject = nullptr;
    engine::Node* node = MissionPath::Find(Path);
    requiredItemPoint =
        node ? node->Object().GetComponentInChildren<IRequiredItemPoint>() : nullptr;
    if (!requiredItemPoint || !requiredItemPoint->ItemSourcePoint() ||
        !requiredItemPoint->InStopPoint()) {
        SetMissing("station with a supply source and a pad at", Path);
        return;
    }
    // Leftover stock, say 4, would otherwise pass the above-zero test of FillItems without the
    // avatar handing anything over.
    if (IntData* stock = requiredItemPoint->Data())
        stock->Value = 0;
    focusObject = &requiredItemPoint->ItemSourcePoint()->GetNode();
    arrow = SpawnArrow(*focusObject, kArrowOffset);
    currentStatus = Status::TakeStorageItems;
}

void StorangeMission::OnUpdate() {
    if (currentStatus == Status::TakeStorageItems && IsCarryingSupplies()) {
        focusObject = &requiredItemPoint->InStopPoint()->GetNode();
        AimArrow(arrow, *focusObject, kArrowOffset);
        currentStatus = Status::FillItems;
    } else if (currentStatus == Status::FillItems) {
        const IntData* stock = requiredItemPoint->Data();
        if (stock && stock->Value > 0)
            currentStatus = Status::Completed;
    }
}

// Must run only after OnStart has found the station and its source, which the TakeStorageItems
// status guarantees. Goods are matched by ItemName, not by ItemType pointer, and a source without
// an item type never matches, so the mission keeps waiting.
bool StorangeMission::IsCarryingSupplies() const {
    const CharacterController* avatar = CharacterController::Instance();
    const game::ItemType* supply = requiredItemPoint->ItemSourcePoint()->ItemType;
    if (!avatar || !avatar->VerticalItemStack || !supply)
        return false;
    for (const ItemObject* item : avatar->VerticalItemStack->Items()) {
        if (item && item->ItemType && item->ItemType->ItemName == supply->ItemName)
            return true;
    }
    return false;
}

}  // namespace game
