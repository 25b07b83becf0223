#pragma once
// The stored contents of one persistent item grid; both counts read as at least 0.
#include <cstdint>
#include <string>

#include "engine/storage/Json.h"

namespace game {

class ItemStackGridData {
public:
    std::string Key;
    // Total number of items the grid holds.
    std::int32_t ItemCount = 0;
    // Number of item pieces standing in its slots.
    std::int32_t ItemPieceCount = 0;

    bool operator==(const ItemStackGridData&) const = default;

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);
};

}  // namespace game
