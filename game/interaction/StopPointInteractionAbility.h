#pragma once
// An ability that works at pads (StopPoint) of one kind: it reacts only to colliders tagged
// "Stop Point" whose pad's PointName equals its own pointName. On such a pad it first engages
// (OnEnterStopPoint: find what it works with) and then lets the pad answer (StopPoint::OnEnter);
// on leaving, the same in the same order. Two abilities with one pointName both act, so the
// pad answers once per ability.
//
// Idle or engaged: the component is enabled exactly while it is engaged at a pad, so idle
// abilities cost nothing per frame; the derived abilities do their work in OnFrame. An ability
// engaged at one pad that steps onto a second pad of its kind moves to the second one and stays
// engaged there when it leaves the first. Derived abilities that override OnCreate call this
// one's first.
#include <string>

#include "engine/scene/Handle.h"
#include "game/interaction/InteractionAbility.h"
#include "game/points/StopPoint.h"

namespace game {

class StopPointInteractionAbility : public InteractionAbility {
public:
    // Scene data: the kind of pad this ability serves.
    std::string pointName;

    void OnEnterInteract(engine::Collider& collider) override;
    void OnExitInteract(engine::Collider& collider) override;

    // The pad this ability is engaged at; null while idle (and once that pad is destroyed).
    StopPoint* CurrentStopPoint() const { return currentStopPoint.Get(); }

protected:
    // The avatar stepped onto a pad of this kind: find what to work with there.
    virtual void OnEnterStopPoint(StopPoint& stopPoint) = 0;
    // The avatar left a pad of this kind (or it vanished). CurrentStopPoint is still set during
    // the call; an ability that works at one pad at a time drops what it found only when
    // IsCurrentStopPoint(stopPoint), since it may have moved on to an overlapping pad.
    virtual void OnExitStopPoint(StopPoint& stopPoint) = 0;
    bool IsCurrentStopPoint(const StopPoint& stopPoint) const {
        return &stopPoint == currentStopPoint.Get();
    }

    void OnCreate() override;
    // For the derived per-frame work: true while the engaged pad exists; a pad destroyed
    // under the avatar sends the ability idle instead.
    bool IsAtStopPoint();

private:
    // The pad on collider, when it is one this ability serves; null otherwise.
    StopPoint* MatchingStopPoint(const engine::Collider& collider) const;

    engine::Handle<StopPoint> currentStopPoint;
};

}  // namespace game
