/*
 * Resolves each listed key to an unlock point, switches on those below their target and then waits
 * for the levels and shows to settle. Points already at their target are left alone, so a mission
 * whose points are all there can complete without any payment.
 */
#include "game/mission/UnlockPointsMission.h"

#include "engine/scene/Node.h"
#include "game/unlock/UnlockPoint.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"

namespace game {

std::vector<engine::Node*> UnlockPointsMission::FocusObjects() const {
    std::vector<engine::Node*> targets;
    for (const UnlockPointInfo& info : UnlockPointInfos) {
        if (info.IsBelowTarget())
            targets.push_back(&info.Point->GetNode());
    }
    return targets;
}

// The cast makes an entry that is not an UnlockPoint count as missing too.
bool UnlockPointsMission::FindPoints() {
    const WorldController* world = WorldController::Instance();
    for (UnlockPointInfo& info : UnlockPointInfos) {
        info.Point = world ? dynamic_cast<UnlockPoint*>(world->GetUnlockPoint(info.Key)) : nullptr;
        if (!info.Point) {
            SetMissing("unlock point", info.Key);
            return false;
        }
    }
    return true;
}

void UnlockPointsMission::OnStart() {
    // Done before the lookup can fail, because OnCompleted walks these handles for a skipped
    // mission as well.
    for (UnlockPointInfo& info : UnlockPointInfos)
        info.Arrow = nullptr;
    // All points are found before any is switched on, so one bad key leaves no point activated by
    // a mission that is then skipped.
    if (!FindPoints())
        return;
    for (UnlockPointInfo& info : UnlockPointInfos) {
        if (!info.IsBelowTarget())
            continue;
        info.Point->SetActive();
        if (EnableArrow3D)
            info.Arrow = SpawnArrow(info.Point->GetNode(), kArrowOffset);
    }
}

void UnlockPointsMission::OnUpdate() {
    if (!EnableArrow3D)
        return;
    for (UnlockPointInfo& info : UnlockPointInfos) {
        if (info.Point && info.Point->IsProcessing() && info.Arrow.Get())
            DestroyArrow(info.Arrow);
    }
}

bool UnlockPointsMission::IsCompleted() const {
    for (const UnlockPointInfo& info : UnlockPointInfos) {
        // The null test is needed on its own, since IsBelowTarget is false for a null point. With
        // target 2, a stored level of 1 fails here, and 2 passes once the show has ended.
        if (!info.Point || info.IsBelowTarget() || info.Point->IsProcessing())
            return false;
    }
    const GameController* game = GameController::Instance();
    return !game || (game->HasLevelUp() == 0 && game->HasStarRewards() == 0);
}

void UnlockPointsMission::OnCompleted() {
    for (UnlockPointInfo& info : UnlockPointInfos)
        DestroyArrow(info.Arrow);
}

}  // namespace game
