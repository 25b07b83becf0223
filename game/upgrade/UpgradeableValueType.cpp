/*
 * Looks up a level's value, tolerating levels outside the table.
 */
#include "game/upgrade/UpgradeableValueType.h"

#include <algorithm>

namespace game {

float UpgradeableValueType::ValueAt(std::int32_t level) const {
    // Without rows LastLevel() is -1, and clamp needs a low bound not above its high one.
    if (Values.empty())
        return 0.0f;
    const std::int32_t row = std::clamp(level, 0, LastLevel());
    return Values[static_cast<size_t>(row)].Value;
}

}  // namespace game
