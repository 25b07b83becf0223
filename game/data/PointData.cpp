/*
 * Writes and reads the key alone, giving derived records an object to which they add their own
 * members.
 */
#include "game/data/PointData.h"

#include "game/data/RecordReader.h"

namespace game {

engine::JsonValue PointData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["Key"] = Key;
    return json;
}

bool PointData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json).Read("Key", Key).Ok();
}

}  // namespace game
