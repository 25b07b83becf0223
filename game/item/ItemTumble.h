#pragma once
// The random turn a piece takes when it starts to fly (picked up, paid): whole degrees about
// each axis. The three draws come x first, then y, then z, so a seeded run repeats its pieces'
// turns exactly.
#include "engine/math/Types.h"

namespace game {

class ItemTumble {
public:
    ItemTumble() = delete;

    // Whole degrees drawn from [0, kSteps) on each axis.
    static constexpr int kSteps = 360;

    // A new random turn; three draws from engine::Random.
    static engine::Quat Random();
};

}  // namespace game
