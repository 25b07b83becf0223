#pragma once
// The player's record: the bag of item counts. Stored as {"BagData":{"Items":[...]}}.
#include "engine/storage/Json.h"
#include "game/data/BagData.h"

namespace game {

class GameData {
public:
    game::BagData BagData;

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);
};

}  // namespace game
