/*
 * Compares a point's stored level with its target; a null point counts as not below.
 */
#include "game/mission/UnlockPointInfo.h"

#include "game/data/UnlockPointData.h"
#include "game/unlock/UnlockPoint.h"

namespace game {

bool UnlockPointInfo::IsBelowTarget() const {
    return Point && Point->PointData().LevelIndex < TargetLevel;
}

}  // namespace game
