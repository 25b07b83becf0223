#pragma once
// A patch of ground where goods are dropped and stay: every item that flies in lands at a random
// spot inside the area marker's box, turned to a random whole-degree heading, and remains lying
// there, parented to the marker. It takes any kind, one more at a time, always.
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/item/IItemReceiver.h"

namespace game {

class AreaMarker;

class RandomItemReceiver : public engine::Component, public IItemReceiver {
public:
    // Headings are whole degrees drawn from [0, kHeadingSteps).
    static constexpr int kHeadingSteps = 360;

    // Scene data: where items land. It must outlive the items sent here (it is normally the
    // receiver's own object or a child). None: items land on the receiver's own node.
    game::AreaMarker* AreaMarker = nullptr;

    std::int32_t RequirementItemCount() const override { return 1; }
    const ItemType* RequirementItemType() const override { return nullptr; }
    bool IsItemReceiverAvailable() const override { return true; }
    // The marker's node.
    engine::Node& ItemReceiverTransform() override;
    // Picks the landing spot (GetRandomLocalPosition of the marker) and the heading about the
    // marker's up axis.
    void OnItemReceivedStart(ItemObject& item) override;
    // Nothing: the item stays where it landed.
    void OnItemReceivedEnd(ItemObject& item) override;
};

}  // namespace game
