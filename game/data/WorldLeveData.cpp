#include "game/data/WorldLeveData.h"

#include <algorithm>

#include "game/data/RecordReader.h"

namespace game {

void WorldLeveData::Init() {
    currentlevel = LevelIndex;
    currentStars = Stars;
}

void WorldLeveData::SetCurrentLevelIndex(int value) {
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
    return json;
}

bool WorldLeveData::FromJson(const engine::JsonValue& json) {
    RecordReader reader(json);
    reader.Read("LevelIndex", LevelIndex).Read("Stars", Stars);
    // Level numbers count from 1 everywhere they are reported; a stored index below 0 is 0.
    LevelIndex = std::max(LevelIndex, 0);
    return reader.Ok();
}

}  // namespace game
