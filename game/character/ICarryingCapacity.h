#pragma once
// What the capacity upgrade changes on the avatar: the most items its pick-up ability takes
// into the carried column. The pick-up ability implements it, so the avatar's controller sets
// the capacity without knowing the ability.
#include <cstdint>

namespace game {

class ICarryingCapacity {
public:
    virtual void SetCapacity(std::int32_t capacity) = 0;

protected:
    ~ICarryingCapacity() = default;
};

}  // namespace game
