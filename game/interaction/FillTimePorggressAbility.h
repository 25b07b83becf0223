#pragma once
// Works the progress point on a pad (a TimeProggressPoint on the pad's object: the ticket
// counter, a dirty parking place) while the avatar stands there and the point has work: one
// Fill with vibration and the point's default time per frame, and a medium vibration in the
// frame the fill completes.
#include "engine/scene/Handle.h"
#include "game/interaction/StopPointInteractionAbility.h"
#include "game/points/TimeProggressPoint.h"

namespace game {

class FillTimePorggressAbility : public StopPointInteractionAbility {
protected:
    void OnFrame() override;
    void OnEnterStopPoint(StopPoint& stopPoint) override;
    void OnExitStopPoint(StopPoint& stopPoint) override;

private:
    engine::Handle<TimeProggressPoint> timeProggress;
};

}  // namespace game
