/*
 * Looks up the pad's InvokeEventPoint afresh on each enter and exit and forwards the step to it;
 * pads without one are ignored, and no state is kept.
 */
#include "game/interaction/InvokeEventAbility.h"

#include "game/points/InvokeEventPoint.h"
#include "game/points/StopPoint.h"

namespace game {

void InvokeEventAbility::OnEnterStopPoint(StopPoint& stopPoint) {
    if (InvokeEventPoint* point = stopPoint.GetComponent<InvokeEventPoint>())
        point->OnEnter();
}

void InvokeEventAbility::OnExitStopPoint(StopPoint& stopPoint) {
    if (InvokeEventPoint* point = stopPoint.GetComponent<InvokeEventPoint>())
        point->OnExit();
}

}  // namespace game
