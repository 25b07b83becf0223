#pragma once
// Writes a list of records as a JSON array, in list order (an empty list as []).
#include "engine/storage/Json.h"

namespace game {

class RecordList {
public:
    template <typename List>
    static engine::JsonValue ToJson(const List& list) {
        engine::JsonValue array = engine::JsonValue::array();
        for (const auto& entry : list) array.push_back(entry.ToJson());
        return array;
    }
};

}  // namespace game
