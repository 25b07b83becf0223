/*
 * Writes and reads the mission index under a single key, with 0 as the lowest value accepted and
 * no upper limit applied here.
 */
#include "game/data/WorldMissionData.h"

#include "game/data/RecordReader.h"

namespace game {

engine::JsonValue WorldMissionData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["MissionIndex"] = MissionIndex;
    return json;
}

bool WorldMissionData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json).Read("MissionIndex", MissionIndex, 0).Ok();
}

}  // namespace game
