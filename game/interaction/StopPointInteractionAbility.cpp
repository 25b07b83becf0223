/*
 * Turns raw collider contacts into enter and exit calls for pads whose name matches this ability,
 * and keeps the component enabled only while it has a current pad. Derived classes fetch what they
 * need in OnEnterStopPoint and call IsAtStopPoint first in OnFrame.
 */
#include "game/interaction/StopPointInteractionAbility.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/points/StopPoint.h"

namespace game {

void StopPointInteractionAbility::OnCreate() {
    // Idle until the first pad.
    SetEnabled(false);
}

bool StopPointInteractionAbility::IsAtStopPoint() {
    if (currentStopPoint.Get())
        return true;
    // The pad went away without an exit being handled, so the ability puts itself to sleep; the
    // next matching enter wakes it.
    SetEnabled(false);
    return false;
}

StopPoint* StopPointInteractionAbility::MatchingStopPoint(const engine::Collider& collider) const {
    const engine::SceneObject& object = collider.Object();
    // The tag is compared first, so colliders that are not pads skip the component lookup.
    if (!object.CompareTag(StopPoint::kTag))
        return nullptr;
    StopPoint* stopPoint = object.GetComponent<StopPoint>();
    return stopPoint && stopPoint->PointName == pointName ? stopPoint : nullptr;
}

void StopPointInteractionAbility::OnEnterInteract(engine::Collider& collider) {
    StopPoint* stopPoint = MatchingStopPoint(collider);
    if (!stopPoint)
        return;
    // The newest pad replaces the current one even if the old one is still touched. It is set
    // before the hook runs, so OnEnterStopPoint already finds it current.
    currentStopPoint = stopPoint;
    SetEnabled(true);
    OnEnterStopPoint(*stopPoint);
    stopPoint->OnEnter();
}

void StopPointInteractionAbility::OnExitInteract(engine::Collider& collider) {
    StopPoint* stopPoint = MatchingStopPoint(collider);
    if (!stopPoint)
        return;
    // Runs before the reset below, because the derived hooks use IsCurrentStopPoint to decide
    // whether to drop their target.
    OnExitStopPoint(*stopPoint);
    // Entering B and then leaving A keeps B current and the ability enabled; A still gets its own
    // OnExit.
    if (IsCurrentStopPoint(*stopPoint)) {
        currentStopPoint.Reset();
        SetEnabled(false);
    }
    stopPoint->OnExit();
}

}  // namespace game
