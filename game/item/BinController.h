#pragma once
// A bin that takes any goods and destroys them: whatever flies in goes back to its pool on
// arrival and its units are gone. The avatar empties its carried column into it from a pad
// placed under the bin (the hand-over ability finds the bin among the pad's parents and, since
// the bin always wants one more of anything, gives the top item every half second).
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/item/IItemReceiver.h"

namespace game {

class BinController : public engine::Component, public IItemReceiver {
public:
    // Scene data: the node items fly into; none: the bin's own node.
    engine::Node* Point = nullptr;

    // Receiver: always one more, of any kind, always open.
    std::int32_t RequirementItemCount() const override { return 1; }
    const ItemType* RequirementItemType() const override { return nullptr; }
    bool IsItemReceiverAvailable() const override { return true; }
    engine::Node& ItemReceiverTransform() override;
    // The item turns to the world rotation of Point on its way in.
    void OnItemReceivedStart(ItemObject& item) override;
    // Back to its pool, units discarded.
    void OnItemReceivedEnd(ItemObject& item) override;
};

}  // namespace game
