#pragma once
// What the level-up window needs of the avatar: something that takes a level's reward, flying
// it in as pieces that land in the bag. The avatar's item collector implements it.
#include <cstdint>

namespace game {

class ItemType;

class IRewardCollector {
public:
    // Starts the reward of itemCount units of itemType and returns at once.
    virtual void CollectRewards(const ItemType* itemType, std::int32_t itemCount) = 0;

protected:
    ~IRewardCollector() = default;
};

}  // namespace game
