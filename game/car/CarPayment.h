#pragma once
// A car pays money onto a pile: its ticket at the box office, its snack and its tip onto its
// parking space's grid, its wash onto the car wash's grid. Every payment is a sum of "money"
// that the game controller sends in at most a given number of pieces; the payments differ
// only in how their pieces look and feel on the way (Look).
#include <cstdint>

#include "engine/math/Types.h"

namespace game {

class ItemStackGrid;

class CarPayment {
public:
    // Arc height of every money piece a car pays.
    static constexpr float kLerpJump = 1.25f;

    // What a payment sets on each of its pieces before it flies. The defaults are those of a
    // piece fresh from its pool, apart from the arc.
    struct Look {
        float lerpJump = kLerpJump;
        // The avatar may pick the piece up by touching it, even in flight.
        bool collectible = false;
        bool sendVibration = true;
        bool sendSound = true;
    };

    // Sends `amount` money in at most `maxPieces` pieces from `from` to `pile`, each piece
    // dressed as `look` says. Nothing without a pile or a game controller.
    static void Send(const engine::Vec3& from, ItemStackGrid* pile, std::int32_t amount,
                     std::int32_t maxPieces, Look look);
};

}  // namespace game
