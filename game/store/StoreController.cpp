/*
 * Keeps a store in step with its unlockable object and passes deliveries on to the stock. OnCreate
 * subscribes to variant changes, and each accepted change moves the canvas and stop points and
 * redraws the label. While there is no current variant the capacity is 0 and no items are
 * requested.
 */
#include "game/store/StoreController.h"

#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/points/StopPoint.h"
#include "game/store/StoreVariant.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace game {

namespace {

// Copies the position only, not the rotation. If either node is missing nothing moves, so a
// variant may leave a point unset.
void MoveTo(engine::Node* node, const engine::Node* target) {
    if (node && target)
        node->SetPosition(target->Position());
}

// Passes an unset stop point through as null, which MoveTo ignores.
engine::Node* NodeOf(StopPoint* point) {
    return point ? &point->GetNode() : nullptr;
}

}  // namespace

void StoreController::OnCreate() {
    unlockableObject = GetComponent<UnlockableObject>();
    UnlockableObject* builder = unlockableObject.Get();
    if (!builder) {
        std::fprintf(stderr,
                     "warning: store \"%s\" has no unlockable object on its object; it is never "
                     "built\n",
                     Name().c_str());
        return;
    }
    // The listener captures this, so its id is kept for OnDestroyed to remove it.
    variantListener = builder->OnChangedVariant.Add(
        [this](UnlockableObjectVariant& variant) { OnChangedVariant(variant); });
    // Built before this store was created: the event has already gone by.
    if (UnlockableObjectVariant* variant = builder->CurrentVariant())
        OnChangedVariant(*variant);
}

void StoreController::OnDestroyed() {
    // If the unlockable object is already gone, the handle gives null and there is no event left
    // to leave.
    if (UnlockableObject* builder = unlockableObject.Get())
        builder->OnChangedVariant.Remove(variantListener);
}

bool StoreController::IsAvailable() const {
    const UnlockableObject* builder = unlockableObject.Get();
    return builder && builder->IsUnlock();
}

void StoreController::OnChangedVariant(UnlockableObjectVariant& variant) {
    auto* storeVariant = variant.GetComponent<StoreVariant>();
    if (!storeVariant) {
        std::fprintf(stderr,
                     "warning: store \"%s\": variant \"%s\" has no StoreVariant; the store keeps "
                     "its variant\n",
                     Name().c_str(), variant.Name().c_str());
        return;
    }
    // Binding has an effect only while no record is held, so an upgrade keeps the count: 4 units
    // shown as 4/5 become 4/10 when the capacity grows from 5 to 10.
    stock.Bind(Key);
    currentVariant = storeVariant;
    MoveTo(UICanvas, currentVariant->CanvasPoint);
    MoveTo(NodeOf(InStopPoint), currentVariant->InPoint);
    MoveTo(NodeOf(OutStopPoint), currentVariant->OutPoint);
    UpdateUI();
}

void StoreController::UpdateUI() {
    stock.UpdateUI(EmptyImage, CapacityDisplay, Capacity());
}

std::int32_t StoreController::Capacity() const {
    return currentVariant ? currentVariant->Capacity : 0;
}

std::int32_t StoreController::RequirementItemCount() const {
    return currentVariant ? stock.RequirementItemCount(Capacity()) : 0;
}

engine::Node& StoreController::ItemReceiverTransform() {
    // A built variant without a transfer point also falls back to the store's own node.
    if (currentVariant && currentVariant->ItemTransferPoint)
        return *currentVariant->ItemTransferPoint;
    return GetNode();
}

void StoreController::OnItemReceivedStart(ItemObject& item) {
    stock.OnItemReceivedStart(item);
}

void StoreController::OnItemReceivedEnd(ItemObject& item) {
    stock.OnItemReceivedEnd(item, Key);
    // Drawn after the stock has booked the item, because UpdateUI reads the new count.
    UpdateUI();
}

}  // namespace game
