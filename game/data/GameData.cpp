/*
 * Writes the player's record as an object holding the bag alone; reading fails only when the value
 * is not an object.
 */
#include "game/data/GameData.h"

#include "game/data/RecordReader.h"

namespace game {

engine::JsonValue GameData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["BagData"] = BagData.ToJson();
    return json;
}

bool GameData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json).ReadRecord("BagData", BagData).Ok();
}

}  // namespace game
