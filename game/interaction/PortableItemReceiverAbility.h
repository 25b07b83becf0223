#pragma once
// Takes goods from the source on a pad (an ItemSourcePointBase on the pad's object) into the
// avatar's carried column, one every kTakeInterval game seconds, while the column holds fewer
// than Capacity items (flying ones count) and the source has stock. It works while the avatar
// runs across the pad, too.
//
// The pace timer restarts only when an item is taken, so after a pause for a full column or an
// empty source the next item follows as soon as there is room or stock: an avatar that hands
// its goods over elsewhere and comes back takes again at once.
#include <cstdint>

#include "corelib/time/Delay.h"
#include "engine/scene/Handle.h"
#include "game/character/ICarryingCapacity.h"
#include "game/interaction/StopPointInteractionAbility.h"
#include "game/item/ItemSourcePointBase.h"

namespace game {

class VerticalItemStack;

class PortableItemReceiverAbility : public StopPointInteractionAbility, public ICarryingCapacity {
public:
    // Least game seconds between two items taken.
    static constexpr float kTakeInterval = 0.5f;
    static constexpr float kLerpJump = 1.5f;

    // Scene data: the avatar's carried column; it must live as long as the ability.
    VerticalItemStack* ItemStack = nullptr;
    // Most items the column may hold; the capacity upgrade sets it (the avatar's controller).
    std::int32_t Capacity = 0;

    // ICarryingCapacity: Capacity.
    void SetCapacity(std::int32_t capacity) override { Capacity = capacity; }

protected:
    void OnFrame() override;
    void OnEnterStopPoint(StopPoint& stopPoint) override;
    void OnExitStopPoint(StopPoint& stopPoint) override;

private:
    bool HasRoom() const;
    void Take(ItemSourcePointBase& source);

    engine::Handle<ItemSourcePointBase> resource;
    corelib::Delay delay;
};

}  // namespace game
