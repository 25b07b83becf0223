/*
 * Answers each step on or off with feedback, a flag and an event, sharing one tween handle.
 */
#include "game/points/StopPoint.h"

#include "engine/scene/Node.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"

namespace game {

void StopPoint::OnEnter() {
    ScaleAnimationPlay(kOnScale);
    engine::Haptics::Light();
    // Set before the event, so its listeners read IsOn as true.
    isOn = true;
    OnEnterEvent.Invoke();
}

void StopPoint::OnExit() {
    engine::Haptics::Light();
    ScaleAnimationPlay(kOffScale);
    isOn = false;
    OnExitEvent.Invoke();
}

void StopPoint::ScaleAnimationPlay(float targetScale) {
    engine::Node& pad = GetNode();
    if (pad.ChildCount() == 0)
        return;
    // Two live tweens would fight over the same scale.
    engine::Tween::Kill(scaleAnimation);
    scaleAnimation = engine::Tween::Scale(*pad.Child(0), targetScale, kScaleDuration);
}

}  // namespace game
