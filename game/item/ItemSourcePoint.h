#pragma once
// An endless supply of one kind of goods (the car wash's supplies, a store's raw goods): every
// request gets a fresh piece from the item pool at SpawnPoint.
#include <cstdint>
#include <limits>

#include "game/item/ItemSourcePointBase.h"

namespace engine {
class Node;
}

namespace game {

class ItemType;

class ItemSourcePoint : public ItemSourcePointBase {
public:
    // Scene data.
    const game::ItemType* ItemType = nullptr;  // what it hands out
    engine::Node* SpawnPoint = nullptr;        // where new pieces appear; none: the source itself

    // Never runs out.
    std::int32_t RemainingItemCount() const override {
        return std::numeric_limits<std::int32_t>::max();
    }
    // A piece of ItemType with Count 1 at SpawnPoint. Null only for a scene-data fault (no
    // ItemType, no ItemPieces, or a pool that cannot give a piece).
    ItemObject* GetItem() override;
};

}  // namespace game
