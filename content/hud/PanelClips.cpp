/*
 * Makes the animator controller that fades a panel in and out, and puts it on an object together
 * with the UIPanel that drives it. Each clip becomes a state entered by a trigger of its own, and
 * AddPanel gives the panel the same two trigger names, so both sides must keep using kOpen and
 * kClose.
 */
#include "content/hud/PanelClips.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/panel/UIPanel.h"

namespace content {

namespace {

constexpr const char* kOpen = "Open";
constexpr const char* kClose = "Close";
constexpr float kCardStartScale = 0.85f;

// The state is named after its clip, so the transition's target cannot drift from it. Being an
// any-state transition, it can cut into the opposite clip halfway.
void AddClip(engine::AnimatorController& controller, const char* trigger,
             std::shared_ptr<engine::AnimationClip> clip) {
    controller.AddTrigger(trigger);
    controller.AddState({.name = clip->Name(), .clip = clip});
    controller.AddAnyStateTransition(
        {.to = clip->Name(), .conditions = {engine::AnimatorCondition::If(trigger)}});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PanelClips::Controller(
    const std::string& cardPath) {
    auto controller = std::make_shared<engine::AnimatorController>("Panel");
    controller->AddState({.name = "Idle"});
    auto show = std::make_shared<engine::AnimationClip>("Show", kOpenSeconds);
    show->AddAlphaTrack("", {{0.0f, 0.0f}, {kOpenSeconds, 1.0f}});
    if (!cardPath.empty()) {
        // The card grows from 0.85 to 1 over the same 0.2 seconds as the fade.
        show->AddTrack(cardPath, engine::AnimationProperty::LocalScale,
                       {{0.0f, engine::Vec3(kCardStartScale)}, {kOpenSeconds, engine::Vec3(1.0f)}});
    }
    auto hide = std::make_shared<engine::AnimationClip>("Hide", kCloseSeconds);
    hide->AddAlphaTrack("", {{0.0f, 1.0f}, {kCloseSeconds, 0.0f}});
    AddClip(*controller, kOpen, std::move(show));
    AddClip(*controller, kClose, std::move(hide));
    return controller;
}

// Each call makes a controller of its own, since the clips depend on the card's path.
uikit::UIPanel& PanelClips::AddPanel(engine::SceneObject& object, const std::string& cardPath) {
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<engine::Animator>(Controller(cardPath));
    auto& panel = object.AddComponent<uikit::UIPanel>();
    panel.openTrigger = kOpen;
    panel.closeTrigger = kClose;
    return panel;
}

}  // namespace content
