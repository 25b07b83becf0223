#pragma once
// One row of an upgradeable value's table.
#include <cstdint>

namespace game {

struct UpgradeableValueLevelInfo {
    // The value at this level.
    float Value = 0.0f;
    // Money to reach this level from the one below; the price of level 0 plays no part.
    std::int32_t Price = 0;
};

}  // namespace game
