#pragma once
// Where the player stands in the mission chain.
#include <cstdint>

#include "engine/storage/Json.h"

namespace game {

class WorldMissionData {
public:
    // Index of the current mission in the mission list.
    std::int32_t MissionIndex = 0;

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);
};

}  // namespace game
