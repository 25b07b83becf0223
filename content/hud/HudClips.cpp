/*
 * Makes animation clips in code, wraps them in controllers and puts these on HUD objects together
 * with the widget that fires them. One helper gives the controllers their common shape, an idle
 * state plus one transition per trigger. The trigger constants a controller is built with are also
 * handed to the panel or button, and that shared name is the only link between them. Window
 * controllers are made anew for each panel, as they depend on the frame's name, while info lines
 * and buttons each share one controller made at first use.
 */
#include "content/hud/HudClips.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationKey.h"
#include "engine/anim/AnimationProperty.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/panel/UIPanel.h"
#include "uikit/widgets/AnimatedButton.h"

namespace content {

namespace {

// A controller idle in "Idle" whose triggers each lead from any state into their clip.
std::shared_ptr<engine::AnimatorController> Triggered(
    const std::string& name,
    std::initializer_list<std::pair<const char*, std::shared_ptr<engine::AnimationClip>>> clips) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    // Idle has no clip, so nothing plays until a trigger fires.
    controller->AddState({.name = "Idle"});
    for (const auto& [trigger, clip] : clips) {
        controller->AddTrigger(trigger);
        // The state takes its clip's name and the transition below finds it by that name, so the
        // clips of one controller need different names.
        controller->AddState({.name = clip->Name(), .clip = clip});
        controller->AddAnyStateTransition(
            {.to = clip->Name(), .conditions = {engine::AnimatorCondition::If(trigger)}});
    }
    return controller;
}

std::shared_ptr<engine::AnimatorController> WindowClips(const std::string& frame) {
    constexpr float kOpen = HudClips::kOpenSeconds;
    constexpr float kClose = HudClips::kCloseSeconds;
    auto show = std::make_shared<engine::AnimationClip>("Show", kOpen);
    // The fade is on the panel object itself, the scaling further down on the child named `frame`.
    show->AddAlphaTrack("", {{0.0f, 0.0f}, {kOpen, 1.0f}});
    auto hide = std::make_shared<engine::AnimationClip>("Hide", kClose);
    hide->AddAlphaTrack("", {{0.0f, 1.0f}, {kClose, 0.0f}});
    // With no frame the window only fades, as the loading screen does.
    if (!frame.empty()) {
        show->AddTrack(frame, engine::AnimationProperty::LocalScale,
                       {{0.0f, engine::Vec3(HudClips::kGrowFrom)}, {kOpen, engine::Vec3(1.0f)}});
        hide->AddTrack(frame, engine::AnimationProperty::LocalScale,
                       {{0.0f, engine::Vec3(1.0f)}, {kClose, engine::Vec3(HudClips::kGrowFrom)}});
    }
    return Triggered("Window " + frame,
                     {{HudClips::kOpenTrigger, show}, {HudClips::kCloseTrigger, hide}});
}

}  // namespace

uikit::UIPanel& HudClips::AddPanel(engine::SceneObject& object, const std::string& frame,
                                   bool closable) {
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<engine::Animator>(WindowClips(frame));
    auto& panel = object.AddComponent<uikit::UIPanel>();
    // These must be the names WindowClips was built with, or the panel would fire triggers its
    // controller doesn't have.
    panel.openTrigger = kOpenTrigger;
    panel.closeTrigger = kCloseTrigger;
    // `closable` decides only about the back key; the close clip is wired either way.
    panel.enableEscapeClose = closable;
    return panel;
}

std::shared_ptr<const engine::AnimatorController> HudClips::InfoLine() {
    // Built on the first call and then shared by every info line. Only the controller is returned:
    // the caller has to put it on an animator.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto rise = std::make_shared<engine::AnimationClip>("Rise", kInfoSeconds);
        rise->AddTrack(
            "", engine::AnimationProperty::LocalPosition,
            {{0.0f, engine::Vec3(0.0f)}, {kInfoSeconds, engine::Vec3(0.0f, kRise, 0.0f)}});
        // Opaque for the first two thirds, 1.4 * 2 / 3 = 0.93 s, then faded out over the remaining
        // 0.47 s while still rising.
        rise->AddAlphaTrack(
            "", {{0.0f, 1.0f}, {kInfoSeconds * 2.0f / 3.0f, 1.0f}, {kInfoSeconds, 0.0f}});
        return Triggered("Info Line", {{kPlayTrigger, rise}});
    }();
    return controller;
}

uikit::AnimatedButton& HudClips::AddButton(engine::SceneObject& object) {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto press = std::make_shared<engine::AnimationClip>("Pressed", kPressSeconds);
        press->AddTrack("", engine::AnimationProperty::LocalScale,
                        {{0.0f, engine::Vec3(1.0f)}, {kPressSeconds, engine::Vec3(kPressScale)}});
        auto release = std::make_shared<engine::AnimationClip>("Released", kReleaseSeconds);
        // Starts at the scale where the press clip ends, so the two join without a jump: 0.9 at 0
        // s, 1.06 at 0.11 s, 1.0 at 0.22 s.
        release->AddTrack("", engine::AnimationProperty::LocalScale,
                          {{0.0f, engine::Vec3(kPressScale)},
                           {kReleaseSeconds * 0.5f, engine::Vec3(kSpringScale)},
                           {kReleaseSeconds, engine::Vec3(1.0f)}});
        return Triggered("Button", {{kPressTrigger, press}, {kReleaseTrigger, release}});
    }();
    // The button looks for its animator when it is created.
    object.AddComponent<engine::Animator>(controller);
    auto& button = object.AddComponent<uikit::AnimatedButton>();
    button.DownTrigger = kPressTrigger;
    button.UpTrigger = kReleaseTrigger;
    return button;
}

}  // namespace content
