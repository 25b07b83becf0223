/*
 * Keeps the stored and shown pairs apart: JSON carries only the stored pair and the started flag,
 * the setters touch only the shown pair, and Init copies stored to shown, so it belongs after
 * loading.
 */
#include "game/data/WorldLeveData.h"

#include "game/data/RecordReader.h"

namespace game {

void WorldLeveData::Init() {
    currentlevel = LevelIndex;
    currentStars = Stars;
}

void WorldLeveData::SetCurrentLevelIndex(int value) {
    // Assigned before raising, so a listener that reads CurrentLevelIndex() gets the new value; an
    // unchanged value is raised too.
    currentlevel = value;
    OnChangedLevel.Invoke(value);
}

void WorldLeveData::SetCurrentStars(int value) {
    currentStars = value;
    OnChangedStars.Invoke(value);
}

engine::JsonValue WorldLeveData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["LevelIndex"] = LevelIndex;
    json["Stars"] = Stars;
    json["IsLevelStarted"] = IsLevelStarted;
    return json;
}

bool WorldLeveData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json)
        .Read("LevelIndex", LevelIndex, 0, kMaxLevelIndex)
        .Read("Stars", Stars, 0)
        .Read("IsLevelStarted", IsLevelStarted)
        .Ok();
}

}  // namespace game
