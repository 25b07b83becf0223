/*
 * Runs one frame as a fixed sequence of steps over the engine's static services, and tears those
 * down at the end. Tick advances time, input and focus first, then runs lifecycle, routine and
 * animation steps, and draws after the late ones. Destroys and pending scene changes are applied
 * last, once the frame is drawn.
 */
#include "engine/app/Runtime.h"

#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Application.h"
#include "engine/time/Time.h"

namespace engine {

Runtime::Runtime() = default;

Runtime::~Runtime() { Shutdown(); }

void Runtime::Tick(float unscaledDt) {
    Time::Advance(unscaledDt);
    Input::BeginFrame();
    DeliverFocusChanges();
    FrameSystems::Step(FramePhase::Input);
    Lifecycle::RunStarts();
    FrameSystems::Step(FramePhase::Contacts);
    Lifecycle::RunFrame();
    RoutineScheduler::ResumeFrame();
    FrameSystems::Step(FramePhase::Animators);
    FrameSystems::Step(FramePhase::Animations);
    Lifecycle::RunLateFrame();
    FrameSystems::Step(FramePhase::LateSystems);
    if (render_) render_();
    RoutineScheduler::ResumeEndOfFrame();
    Lifecycle::ApplyDestroys();
    SceneManager::ApplyPending();
}

void Runtime::DeliverFocusChanges() {
    bool focused = true;
    while (Application::TakeFocusChange(focused)) SceneManager::BroadcastFocus(focused);
}

bool Runtime::QuitRequested() const { return Application::QuitRequested(); }

void Runtime::Shutdown() {
    // The destructor calls this again after an explicit Shutdown; the flag makes the second call
    // do nothing.
    if (shutDown_) return;
    shutDown_ = true;
    if (Application::IsFocused()) {
        // The focus loss goes out before UnloadAll, while the scenes are still there to receive
        // it.
        Application::SetFocus(false);
        DeliverFocusChanges();
    }
    Lifecycle::ApplyDestroys();
    SceneManager::UnloadAll();
    RoutineScheduler::Reset();
    FrameSystems::ResetAll();
    Lifecycle::Reset();
}

}  // namespace engine
