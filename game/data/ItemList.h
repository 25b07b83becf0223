#pragma once
// The item catalogue: every item kind of the game, in the order the game data gives. The kinds
// are data assets owned by the content that builds the catalogue and live for the whole run.
#include <string_view>
#include <vector>

#include "game/data/ItemType.h"

namespace game {

class ItemList {
public:
    std::vector<const ItemType*> Items;

    // The first kind named itemName (exact, case-sensitive), or null when there is none.
    const ItemType* GetItemType(std::string_view itemName) const;
};

}  // namespace game
