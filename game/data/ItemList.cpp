/*
 * Finds an item kind by scanning the catalogue in order, passing over null entries.
 */
#include "game/data/ItemList.h"

namespace game {

const ItemType* ItemList::GetItemType(std::string_view itemName) const {
    for (const ItemType* type : Items) {
        if (type && type->ItemName == itemName)
            return type;
    }
    return nullptr;
}

}  // namespace game
