/*
 * Stores a keyed integer as two members; on reading, a stored Value of -3 becomes 0 with a
 * warning.
 */
#include "game/data/IntData.h"

#include "game/data/RecordReader.h"

namespace game {

engine::JsonValue IntData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["Key"] = Key;
    json["Value"] = Value;
    return json;
}

bool IntData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json).Read("Key", Key).Read("Value", Value, 0).Ok();
}

}  // namespace game
