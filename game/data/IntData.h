#pragma once
// A keyed integer of the world record: a stock count, a supply count, an upgrade level.
#include <cstdint>
#include <string>

#include "engine/storage/Json.h"

namespace game {

class IntData {
public:
    std::string Key;
    std::int32_t Value = 0;

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);
};

}  // namespace game
