#pragma once
// The player's level and stars, on two paths. The stored pair (LevelIndex, Stars) changes at
// once when stars are earned; the shown pair follows later, as the reward show lands its stars,
// and is what the HUD displays and what the world's level-change listeners hear about.
#include <cstdint>
#include <limits>

#include "engine/event/Event.h"
#include "engine/storage/Json.h"

namespace game {

class WorldLeveData {
public:
    // The highest level index, stored or shown: the level number (index + 1) still fits 32 bits.
    // Past the end of the level table the last row keeps being used, so the table does not
    // bound the index.
    static constexpr std::int32_t kMaxLevelIndex = std::numeric_limits<std::int32_t>::max() - 1;

    // Level reached, counted from 0; the number shown to the player is this plus 1. Read
    // within 0 ... kMaxLevelIndex.
    std::int32_t LevelIndex = 0;
    // Stars collected toward the next level; read as at least 0.
    std::int32_t Stars = 0;
    // The start of level LevelIndex has been reported to analytics (saved, so that a level's
    // start is reported once, not once per launch).
    bool IsLevelStarted = false;

    engine::Event<int> OnChangedLevel;
    engine::Event<int> OnChangedStars;

    // Shows the stored level and stars, raising nothing.
    void Init();

    int CurrentLevelIndex() const { return currentlevel; }
    // Stores the shown level, then raises OnChangedLevel with it.
    void SetCurrentLevelIndex(int value);
    int CurrentStars() const { return currentStars; }
    // Stores the shown stars, then raises OnChangedStars with them.
    void SetCurrentStars(int value);

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);

private:
    int currentlevel = 0;
    int currentStars = 0;
};

}  // namespace game
