#pragma once
// A keyed integer of the world record: a stock count, a supply count, an upgrade level. All of
// them count up from 0, so a stored value reads as at least 0.
#include <cstdint>
#include <string>

#include "engine/storage/Json.h"

namespace game {

class IntData {
public:
    std::string Key;
    std::int32_t Value = 0;

    bool operator==(const IntData&) const = default;

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);
};

}  // namespace game
