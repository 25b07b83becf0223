/*
 * Remembers the progress point of the pad last entered and fills it once per frame until the
 * avatar leaves that pad.
 */
#include "game/interaction/FillTimePorggressAbility.h"

#include "engine/services/Haptics.h"
#include "game/points/StopPoint.h"
#include "game/points/TimeProggressPoint.h"

namespace game {

void FillTimePorggressAbility::OnEnterStopPoint(StopPoint& stopPoint) {
    timeProggress = stopPoint.GetComponent<TimeProggressPoint>();
}

void FillTimePorggressAbility::OnExitStopPoint(StopPoint& stopPoint) {
    // If pad B is entered before pad A is left, A's late exit must not drop B's point.
    if (IsCurrentStopPoint(stopPoint))
        timeProggress.Reset();
}

void FillTimePorggressAbility::OnFrame() {
    if (!IsAtStopPoint())
        return;
    TimeProggressPoint* point = timeProggress.Get();
    // Availability is tested first, so a point without work is not filled; a true result from Fill
    // triggers the vibration.
    if (point && point->IsAvailable && point->Fill(true))
        engine::Haptics::Medium();
}

}  // namespace game
