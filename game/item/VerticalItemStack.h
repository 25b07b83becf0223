#pragma once
// A single column of item objects, bottom to top, as carried by the avatar and the waiters. It
// receives any number of items of any kind (the taker limits it) and keeps them as children of
// its node; items leave from the top (Pop) or as the topmost resting one of a kind (PopByName).
//
// Column places: with Space S and stacking heights h0, h1, ... (GetScaledMeshHeight), item 0
// rests at y0 = (h0 + S) / 2 and item i + 1 at yi + hi + S, straight above the node's origin.
// A received item aims at the place of its index, and every removal lays the rest out again:
// resting items move there at once, flying ones get it as their new target.
//
// Derived stacks (the avatar's) that override OnCreate call this one's first.
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "game/item/IItemReceiver.h"

namespace game {

class ItemObject;

class VerticalItemStack : public engine::Component, public IItemReceiver {
public:
    // Scene data: vertical gap between two items.
    float Space = 0.0f;

    int Count() const { return static_cast<int>(items.size()); }
    // Index 0 at the bottom.
    const std::vector<ItemObject*>& Items() const { return items; }

    // The top item (flying or not), taken off the column; null when empty.
    virtual ItemObject* Pop();
    // The topmost item of kind itemName that is not flying, taken off the column; null when
    // there is none.
    virtual ItemObject* PopByName(std::string_view itemName);

    engine::Node& GetPortableItemReceiverTransform() { return GetNode(); }

    // Receiver: no demand cap and no kind of its own; always open.
    std::int32_t RequirementItemCount() const override {
        return std::numeric_limits<std::int32_t>::max();
    }
    const ItemType* RequirementItemType() const override { return nullptr; }
    bool IsItemReceiverAvailable() const override { return true; }
    engine::Node& ItemReceiverTransform() override { return GetNode(); }
    void OnItemReceivedStart(ItemObject& item) override;
    void OnItemReceivedEnd(ItemObject& item) override;

    // Height of one item in the column: its kind's mesh height times the height scale of the
    // node that shows that mesh (the item's own node when none does); 0 without a mesh.
    static float GetScaledMeshHeight(const ItemObject& item);

protected:
    // After every change of the list except Clear.
    virtual void OnChangedItems() {}
    // Gives every item back to its pool and empties the column, without OnChangedItems.
    void Clear();

    void OnCreate() override;

private:
    // Every item to its column place (see the top of the file).
    void UpdatePositions();
    // The column place of a newly received item at index.
    engine::Vec3 CalculateTargetPosition(std::size_t index) const;
    // Height of the bottom place (the column is not empty), and of the place above one at y
    // taken by item.
    float BottomPlace() const;
    float PlaceAbove(float y, const ItemObject& item) const;

    std::vector<ItemObject*> items;
};

}  // namespace game
