#pragma once
// A pad on the ground where the avatar stops to do something (pay, pick up, hand over, serve,
// clean). The avatar's interaction abilities find pads by their collider's tag kTag and by
// `PointName`, and call OnEnter / OnExit when the avatar steps on and off; the pad answers with
// a pop of its visual (its first child node), a light vibration and its scene events.
#include <string>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class StopPoint : public engine::Component {
public:
    // The tag of the pad's collider.
    static constexpr const char* kTag = "Stop Point";
    static constexpr float kOnScale = 1.2f;
    static constexpr float kOffScale = 1.0f;
    // Seconds of game time a pop of the visual takes.
    static constexpr float kScaleDuration = 0.3f;

    // Scene data: the kind of pad; an ability serves only pads whose name equals its own.
    std::string PointName;
    engine::Event<> OnEnterEvent;
    engine::Event<> OnExitEvent;

    // The avatar stands on the pad.
    bool IsOn() const { return isOn; }

    // The avatar stepped on: pop the visual to kOnScale, vibrate, IsOn, OnEnterEvent. Entering
    // again without leaving plays it all again.
    void OnEnter();
    // The avatar stepped off: vibrate, shrink the visual back to kOffScale, not IsOn,
    // OnExitEvent.
    void OnExit();
    // Animates the visual's scale uniformly to `targetScale`, from where a still-running pop
    // stopped; nothing when the pad has no child.
    void ScaleAnimationPlay(float targetScale);

private:
    bool isOn = false;
    engine::TweenHandle scaleAnimation;
};

}  // namespace game
