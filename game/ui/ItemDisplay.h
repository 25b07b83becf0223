#pragma once
// A HUD counter of one item kind: the kind's icon beside its count, the count abbreviated
// (1500 reads "1.5K") and popped on every change like any TextDisplay.
//
// Until item kinds carry a picture of their own, a kind's icon is the UI sprite named after
// the kind ("money" for money).
#include <cstdint>

#include "game/ui/TextDisplay.h"

namespace engine {
class Image;
}

namespace game {

class ItemType;

class ItemDisplay : public TextDisplay {
public:
    // Decimals kept for counts below 1000.
    static constexpr int kCountDigits = 2;

    // Scene data: shows the item kind's icon.
    engine::Image* iconImage = nullptr;

    // Shows the icon of itemType; a null type (a bag entry whose kind the catalogue no longer
    // has) hides the icon, leaving the count.
    void Init(const ItemType* itemType);

    using TextDisplay::Set;
    // Shows count abbreviated and pops.
    void Set(std::int32_t count);
};

}  // namespace game
