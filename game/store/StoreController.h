#pragma once
// A snack counter of a cinema area. The avatar hands it raw items (InItem) at its in stop
// point; it counts them up to the capacity of its built variant and saves the count under Key.
// Finished items (OutItem), one per stored unit, are taken at its out stop point through the
// store item source there, which lowers the count and calls UpdateUI.
//
// The store learns its variant from the unlockable object on its own object: it listens to the
// changed-variant event from its creation on (and takes the current variant at once if the
// object was built before the store was created). The first variant change binds the saved
// count; later ones only change the capacity and move the label and the stop points.
#include <cstdint>
#include <string>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/item/IItemReceiver.h"
#include "game/store/VenueStock.h"
#include "game/unlock/UnlockableObject.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class IntData;
class ItemDisplay;
class ItemSourcePointBase;
class ItemType;
class StopPoint;
class StoreVariant;
class UnlockableObjectVariant;

class StoreController : public engine::Component, public IItemReceiver {
public:
    // Scene data.
    std::string Key;
    const ItemType* InItem = nullptr;
    const ItemType* OutItem = nullptr;
    // Where the in items are picked up; for the guidance of the store mission only.
    ItemSourcePointBase* Storage = nullptr;
    game::StopPoint* InStopPoint = nullptr;
    game::StopPoint* OutStopPoint = nullptr;
    engine::Node* UICanvas = nullptr;
    ItemDisplay* CapacityDisplay = nullptr;
    engine::Image* EmptyImage = nullptr;

    // The built variant; null while the store is not built.
    StoreVariant* CurrentVariant() const { return currentVariant; }
    void SetCurrentVariant(StoreVariant* variant) { currentVariant = variant; }
    // The saved count (Value = units stored); null until the store is first built.
    IntData* StoreData() const { return stock.Data(); }
    void SetStoreData(IntData* data) { stock.SetData(data); }

    // The store is built: its unlockable object exists and its unlock point is unlocked.
    bool IsAvailable() const;

    // Becomes the built variant `variant` (its StoreVariant): binds the saved count on the
    // first change, moves the label and the stop points, refreshes the label. A variant object
    // without a StoreVariant is ignored with one warning line.
    void OnChangedVariant(UnlockableObjectVariant& variant);
    // The empty image and the count over the capacity.
    void UpdateUI();

    // IItemReceiver: up to the capacity, counting what is in flight; nothing while unbuilt.
    std::int32_t RequirementItemCount() const override;
    const ItemType* RequirementItemType() const override { return InItem; }
    bool IsItemReceiverAvailable() const override { return true; }
    // The variant's ItemTransferPoint; the store's own node while unbuilt.
    engine::Node& ItemReceiverTransform() override;
    void OnItemReceivedStart(ItemObject& item) override;
    void OnItemReceivedEnd(ItemObject& item) override;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    std::int32_t Capacity() const;

    engine::Handle<UnlockableObject> unlockableObject;
    engine::ListenerId variantListener;
    StoreVariant* currentVariant = nullptr;
    VenueStock stock;
};

}  // namespace game
