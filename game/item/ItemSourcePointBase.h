#pragma once
// A place that hands out goods one at a time to whoever stands at it: the avatar's pick-up
// ability and the waiters find it on the object of the pad they stand on. A source paces
// nothing itself; each take is one GetItem followed by the taker's own Send.
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class ItemObject;

class ItemSourcePointBase : public engine::Component {
public:
    // How many items can still be taken; 0 or less means none.
    virtual std::int32_t RemainingItemCount() const = 0;
    // One new item lying at the source, standing for one unit, for the caller to send; null
    // when there is nothing to take (or no piece can be had from the pools).
    virtual ItemObject* GetItem() = 0;
};

}  // namespace game
