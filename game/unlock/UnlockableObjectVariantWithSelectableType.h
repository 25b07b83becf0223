#pragma once
// A variant that offers the player a choice of types (a cinema area's screens with their
// ticket prices). Whoever applies a type (the venue) listens to OnSelectTypeEvent, which is
// raised with a type index to preview it, to apply the choice just made, and at every start
// with the stored choice.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace game {

class UnlockableObjectVariantWithSelectableType : public UnlockableObjectVariant {
public:
    // One type on offer.
    struct TypeData {
        // The sprite name of its picture.
        std::string TypeIcon;
        // For a cinema area, the ticket price.
        std::int32_t Value = 0;
    };

    // Scene data: the types in display order.
    std::vector<TypeData> Types;
    engine::Event<int> OnSelectTypeEvent;
};

}  // namespace game
