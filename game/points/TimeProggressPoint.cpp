#include "game/points/TimeProggressPoint.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

void TimeProggressPoint::SetProggress(float value) {
    proggress = std::isnan(value) ? 0.0f : engine::Math::Clamp01(value);
    OnChangedProggressEvent.Invoke(proggress);
}

bool TimeProggressPoint::Fill(bool enableVibration) {
    return Fill(DefaultTime, enableVibration);
}

bool TimeProggressPoint::Fill(float time, bool enableVibration) {
    if (isCompletted || IsAnimation())
        return false;
    const float step = time > 0.0f ? engine::Time::DeltaTime() / time : 1.0f;
    SetProggress(proggress + step);
    if (ProggressTransform)
        ProggressTransform->SetLocalScale(1.0f + kSwell * proggress);
    if (enableVibration)
        Vibrate();
    if (proggress < 1.0f)
        return false;
    Complete();
    return true;
}

void TimeProggressPoint::ResetProggress() {
    SetProggress(0.0f);
    isCompletted = false;
}

bool TimeProggressPoint::IsAnimation() const {
    return engine::Tween::IsActive(completionAnimation);
}

void TimeProggressPoint::Vibrate() {
    if (vibrationDelay.IsStart() && !vibrationDelay.IsTimeOut(kVibrationInterval))
        return;
    engine::Haptics::Light();
    vibrationDelay.Start();
}

void TimeProggressPoint::Complete() {
    if (ProggressTransform) {
        // Linked to the point, so the callback never outlives it.
        completionAnimation = engine::Tween::Scale(*ProggressTransform, 1.0f, kCompletionDuration)
                                  .SetLink(Object())
                                  .OnComplete([this] { EndCompletion(); });
    }
    // Completed before the event, so that a listener that hands out new work at once
    // (ResetProggress) is not overruled.
    isCompletted = true;
    OnCompletedProggressEvent.Invoke();
    // Without a visual there is nothing to wait for.
    if (!ProggressTransform)
        EndCompletion();
}

void TimeProggressPoint::EndCompletion() {
    SetProggress(0.0f);
}

}  // namespace game
