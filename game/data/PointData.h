#pragma once
// What every keyed point of the world stores first: its unique key. Records derived from it
// write and read the key first.
#include <string>

#include "engine/storage/Json.h"

namespace game {

class PointData {
public:
    std::string Key;

    bool operator==(const PointData&) const = default;

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);
};

}  // namespace game
