#pragma once
// Passes the avatar's stepping onto and off a pad on to the pad's InvokeEventPoint (which in turn
// raises its scene events once its unlock point's level is reached). No per-frame work.
#include "game/interaction/StopPointInteractionAbility.h"

namespace game {

class InvokeEventAbility : public StopPointInteractionAbility {
protected:
    void OnEnterStopPoint(StopPoint& stopPoint) override;
    void OnExitStopPoint(StopPoint& stopPoint) override;
};

}  // namespace game
