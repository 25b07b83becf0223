#pragma once
// One level of an unlock point: its price, its star award and the player level it needs.
#include <cstdint>

namespace game {

struct UnlockPointLevelInfo {
    static constexpr std::int32_t kDefaultStars = 5;

    // Money to pay for the level; 0 or less makes the level free (it completes at once).
    std::int32_t RequiredPrice = 0;
    // Stars awarded when the level is paid.
    std::int32_t Stars = kDefaultStars;
    // The player level number (counted from 1) needed before the level can be paid.
    std::int32_t RequiredLevel = 1;
};

}  // namespace game
