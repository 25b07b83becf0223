/*
 * Hands out one shared table for speed and one for capacity, each copied from the current balance
 * when first asked for, so the balance has to be loaded before that.
 */
#include "content/wiring/UpgradeTables.h"

#include <vector>

#include "content/tables/Balance.h"

namespace content {

namespace {

game::UpgradeableValueType& Filled(game::UpgradeableValueType& type,
                                   const std::vector<game::UpgradeableValueLevelInfo>& table) {
    // Later calls keep the first copy, so references already handed out see no refill.
    if (type.Values.empty())
        type.Values = table;
    return type;
}

}  // namespace

game::UpgradeableValueType& UpgradeTables::Speed() {
    static game::UpgradeableValueType speed;
    return Filled(speed, Balance::Current().SpeedUpgrade);
}

game::UpgradeableValueType& UpgradeTables::Capacity() {
    static game::UpgradeableValueType capacity;
    return Filled(capacity, Balance::Current().CapacityUpgrade);
}

}  // namespace content
