/*
 * Turns an item kind into an icon and a number into abbreviated text, leaving the drawing of that
 * text to the inherited Set.
 */
#include "game/ui/ItemDisplay.h"

#include <cassert>

#include "corelib/core/Extentions.h"
#include "engine/ui/Image.h"
#include "game/data/ItemType.h"

namespace game {

void ItemDisplay::Init(const ItemType* itemType) {
    assert(iconImage && "ItemDisplay::Init needs its icon image set in the scene data");
    if (!iconImage)
        return;
    iconImage->SetEnabled(itemType != nullptr);
    // A kind with an empty Icon uses its ItemName as the sprite name.
    if (itemType)
        iconImage->SetSprite(itemType->Icon.empty() ? itemType->ItemName : itemType->Icon);
}

void ItemDisplay::Set(std::int32_t count) {
    Set(corelib::Extentions::ShortFormat(count, kCountDigits));
}

}  // namespace game
