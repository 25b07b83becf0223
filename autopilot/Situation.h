#pragma once
// What the player sees at one moment: where the avatar is, the HUD's money, the carried column,
// whether the level-up window waits for its button, and every station on the site.
#include <cstdint>
#include <vector>

#include "autopilot/Station.h"
#include "engine/math/Types.h"

namespace game {
class ItemType;
}

namespace autopilot {

struct Situation {
    engine::Vec3 Avatar{0.0f};
    std::int32_t Money = 0;
    // The kinds in the carried column, one entry per item, bottom first.
    std::vector<const game::ItemType*> Carried;
    std::int32_t Capacity = 0;
    bool LevelUpOpen = false;
    std::vector<Station> Stations;

    bool Carries(const game::ItemType* item) const;
};

}  // namespace autopilot
