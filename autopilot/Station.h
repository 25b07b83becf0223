#pragma once
// One place on the site where the player can do something, as the screen shows it: a pad to pay,
// take from, hand over to or work at, or a pile of money lying on the ground.
#include <cstdint>

#include "engine/math/Types.h"

namespace game {
class ItemType;
}

namespace autopilot {

enum class StationKind {
    Pay,   // an unlock pad: Amount is the price still to pay, Open whether its level is reached
    Buy,   // an upgrade pad, which buys as the avatar steps on: Amount is the next level's price,
           // Open whether there is a next level
    Take,  // a source of goods: Item is what it gives, Amount its stock
    Give,  // a receiver of goods: Item is what it wants (null: anything), Amount how many
    Fill,  // a progress pad: Amount is 1 while it has work
    Pile,  // money on the ground: Amount is the units lying there
};

struct Station {
    StationKind Kind = StationKind::Fill;
    // Where the avatar goes: the pad's centre, or the pile's nearest piece.
    engine::Vec3 Position{0.0f};
    const game::ItemType* Item = nullptr;
    std::int32_t Amount = 0;
    bool Open = true;
    // The mission arrow points at it.
    bool IsMission = false;
    // A receiver whose stock is down to nothing: whoever waits on it is served by nobody.
    bool IsEmpty = false;
    // A receiver that a line of cars waits on (the car wash): while it is empty nobody in the
    // line moves on.
    bool HoldsLine = false;
    // A car's order (a Give): it lapses when the car's film ends.
    bool IsOrder = false;
    // A progress pad where a ticket is sold (a Fill): its money lands in a pile beside it.
    bool IsSale = false;
    // Who the station is across looks at the site (the pad's or the pile's object).
    const void* Identity = nullptr;
};

}  // namespace autopilot
