#pragma once
// The avatar's two upgradeable values, filled from the balance file once and kept for the whole
// run (they are data the avatar and the upgrade board share, not scene objects). Their levels
// are saved in the world record under the keys below.
#include "game/upgrade/UpgradeableValueType.h"

namespace content {

class UpgradeTables {
public:
    static constexpr const char* kSpeedKey = "Speed Upgrade";
    static constexpr const char* kCapacityKey = "Capacity Upgrade";

    static game::UpgradeableValueType& Speed();
    static game::UpgradeableValueType& Capacity();
};

}  // namespace content
