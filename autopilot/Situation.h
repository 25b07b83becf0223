#pragma once
// What the player sees at one moment: where the avatar is, the HUD's money, the carried column,
// whether the level-up window waits for its button, every station on the site, and the cars
// that may still order a snack; and how long ago the money count last went up.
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
    // The snacks the cars may still order: one for each car on its way to or parked in a space
    // that takes orders and not ordering yet, and one for the next car of each area that takes
    // orders (its store's). A player keeps these ready in the column.
    std::vector<const game::ItemType*> Awaited;
    // Game seconds since the HUD's money count last went up, as the player remembers it.
    double SinceMoneyIn = 0.0;

    bool Carries(const game::ItemType* item) const;
};

}  // namespace autopilot
