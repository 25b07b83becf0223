/*
 * Gives carried goods to the receiver found at the pad, at a fixed pace. The receiver's
 * requirement is asked anew at each attempt, and its wanted type decides which item leaves the
 * column.
 */
#include "game/interaction/PortableItemTransferAbility.h"

#include "engine/services/Haptics.h"
#include "game/data/ItemType.h"
#include "game/item/IItemReceiver.h"
#include "game/item/ItemObject.h"
#include "game/item/VerticalItemStack.h"
#include "game/points/StopPoint.h"

namespace game {

void PortableItemTransferAbility::OnEnterStopPoint(StopPoint& stopPoint) {
    // The search includes parents, so a pad can sit on a child object of the store or car it
    // serves.
    receiver = ItemReceiverHandle(stopPoint.GetComponentInParent<IItemReceiver>());
}

void PortableItemTransferAbility::OnExitStopPoint(StopPoint& stopPoint) {
    if (IsCurrentStopPoint(stopPoint))
        receiver = ItemReceiverHandle();
}

void PortableItemTransferAbility::OnFrame() {
    if (!IsAtStopPoint())
        return;
    IItemReceiver* target = receiver.Get();
    if (!target || (delay.IsStart() && !delay.IsTimeOut(kGiveInterval)))
        return;
    if (target->RequirementItemCount() > 0)
        Give(*target);
    // Restarts even when nothing was wanted, so a receiver that starts wanting goods just after an
    // attempt waits up to kGiveInterval.
    delay.Start();
}

void PortableItemTransferAbility::Give(IItemReceiver& target) {
    if (!itemStack)
        return;
    const ItemType* wanted = target.RequirementItemType();
    // A null type means any kind will do. A column without the wanted kind yields no item, and the
    // attempt ends with nothing changed.
    ItemObject* item = wanted ? itemStack->PopByName(wanted->ItemName) : itemStack->Pop();
    if (!item)
        return;
    // Clears any landing offset set on this item earlier, so it does not carry over into this
    // flight.
    item->TargetPositionOffset = engine::Vec3(0.0f);
    item->Send(target);
    engine::Haptics::Light();
}

}  // namespace game
