#pragma once
// One row of the level table: what completing level index i (level number i + 1) takes and
// what the level-up window hands out for it.
#include <cstdint>

namespace game {

class ItemType;

struct WorldLevelInfo {
    // Stars needed to complete the level.
    std::int32_t RequirementStar = 0;
    // Kind and amount of the reward for completing it.
    const ItemType* RewardType = nullptr;
    std::int32_t RewardCount = 0;
};

}  // namespace game
