#pragma once
// An animator controller for UI tests: an idle default state "Idle" and, per entry, a trigger
// that leads from any state into a clip of the given length (fading the object's CanvasGroup
// from `fromAlpha` to `toAlpha`), the way panels, buttons and toggles are animated.
//   auto controller = TriggerController({{"Open", "Show", 0.5f, 0, 1}, {"Close", "Hide", 0.5f, 1,
//   0}});
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine::testing {

struct TriggerClip {
    std::string trigger;
    std::string state;
    float seconds = 0.5f;
    float fromAlpha = 1.0f;
    float toAlpha = 1.0f;
};

inline std::shared_ptr<const AnimatorController> TriggerController(
    const std::vector<TriggerClip>& clips) {
    auto controller = std::make_shared<AnimatorController>("Trigger Clips");
    controller->AddState({.name = "Idle"});
    for (const TriggerClip& clip : clips) {
        auto timeline = std::make_shared<AnimationClip>(clip.state, clip.seconds);
        timeline->AddAlphaTrack("", {{0.0f, clip.fromAlpha}, {clip.seconds, clip.toAlpha}});
        controller->AddTrigger(clip.trigger);
        controller->AddState({.name = clip.state, .clip = timeline});
        controller->AddAnyStateTransition(
            {.to = clip.state, .conditions = {AnimatorCondition::If(clip.trigger)}});
    }
    return controller;
}

}  // namespace engine::testing
