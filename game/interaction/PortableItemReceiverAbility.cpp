/*
 * Moves goods one at a time from the pad's source to the carried column. Entering a pad only looks
 * up its source; OnFrame checks pace, room and stock in that order and then lets Take send the
 * item.
 */
#include "game/interaction/PortableItemReceiverAbility.h"

#include "engine/scene/Node.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemSourcePointBase.h"
#include "game/item/VerticalItemStack.h"
#include "game/points/StopPoint.h"

namespace game {

void PortableItemReceiverAbility::OnEnterStopPoint(StopPoint& stopPoint) {
    resource = stopPoint.GetComponent<ItemSourcePointBase>();
}

void PortableItemReceiverAbility::OnExitStopPoint(StopPoint& stopPoint) {
    if (IsCurrentStopPoint(stopPoint))
        resource.Reset();
}

bool PortableItemReceiverAbility::HasRoom() const {
    // A missing column counts as having no room, so Take can use ItemStack without testing it
    // again.
    return ItemStack && ItemStack->Count() < Capacity;
}

void PortableItemReceiverAbility::OnFrame() {
    if (!IsAtStopPoint())
        return;
    ItemSourcePointBase* source = resource.Get();
    // A timer that was never started does not hold back the first item. Entering a pad leaves the
    // timer alone, so stepping between pads does not beat the pace.
    if (!source || (delay.IsStart() && !delay.IsTimeOut(kTakeInterval)))
        return;
    if (!HasRoom() || source->RemainingItemCount() <= 0)
        return;
    Take(*source);
    delay.Start();
}

void PortableItemReceiverAbility::Take(ItemSourcePointBase& source) {
    ItemObject* item = source.GetItem();
    if (!item)
        return;
    // Read by Send itself.
    item->EnableSendVibration = true;
    item->EnableSendSound = true;
    item->Send(*ItemStack);
    // After Send, so the column's own choice on receipt is overridden.
    item->TargetLocalRotation = ItemStack->GetNode().LocalRotation();
    item->LerpJump = kLerpJump;
}

}  // namespace game
