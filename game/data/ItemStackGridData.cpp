/*
 * Writes a grid's key and its two counts and reads them back one by one, so a bad count leaves the
 * key and the other count intact.
 */
#include "game/data/ItemStackGridData.h"

#include "game/data/RecordReader.h"

namespace game {

engine::JsonValue ItemStackGridData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["Key"] = Key;
    json["ItemCount"] = ItemCount;
    json["ItemPieceCount"] = ItemPieceCount;
    return json;
}

bool ItemStackGridData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json)
        .Read("Key", Key)
        .Read("ItemCount", ItemCount, 0)
        .Read("ItemPieceCount", ItemPieceCount, 0)
        .Ok();
}

}  // namespace game
