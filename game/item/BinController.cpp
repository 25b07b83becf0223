/*
 * Names the node items fly to, sets their rotation, and on arrival returns them to their pool
 * without booking Count.
 */
#include "game/item/BinController.h"

#include "engine/scene/Node.h"
#include "game/item/ItemObject.h"

namespace game {

engine::Node& BinController::ItemReceiverTransform() {
    return Point ? *Point : GetNode();
}

void BinController::OnItemReceivedStart(ItemObject& item) {
    item.TargetLocalRotation = ItemReceiverTransform().Rotation();
}

void BinController::OnItemReceivedEnd(ItemObject& item) {
    item.ReturnPool();
}

}  // namespace game
