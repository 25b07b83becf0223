#pragma once
// Where the player stands in the mission chain.
#include <cstdint>

#include "engine/storage/Json.h"

namespace game {

class WorldMissionData {
public:
    // Index of the current mission in the mission list; read as at least 0. The record does not
    // know the chain: the mission controller, once there is one, holds the index within the
    // chain's length when it starts, as UnlockPoint::Init does for a point's level index.
    std::int32_t MissionIndex = 0;

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);
};

}  // namespace game
