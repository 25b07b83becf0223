#pragma once
// A value the player buys levels of with money (the avatar's speed, its carrying capacity): a
// data asset with a table of levels, level 0 first. The level reached is a keyed integer of the
// world record, bought through an UpgradeableValueDisplay; whoever applies the value (the
// avatar) listens to OnUpdate, which is raised with that integer once when a display starts
// and again after every purchase.
#include <cstdint>
#include <vector>

#include "engine/event/Event.h"
#include "game/upgrade/UpgradeableValueLevelInfo.h"

namespace game {

class IntData;

class UpgradeableValueType {
public:
    // Data: the table, level 0 first.
    std::vector<UpgradeableValueLevelInfo> Values;

    // Raised with the stored level (IntData::Value is the level index); listeners are added at
    // run time. The record lives in the world record for the whole run.
    engine::Event<const IntData&> OnUpdate;

    // The value at `level`, clamped into the table (a stored level past its end reads the last
    // row, a negative one the first); 0 for an empty table.
    float ValueAt(std::int32_t level) const;
    // The index of the last row; -1 for an empty table.
    std::int32_t LastLevel() const { return static_cast<std::int32_t>(Values.size()) - 1; }
};

}  // namespace game
