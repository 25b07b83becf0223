#include "engine/scene/Component.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"

namespace engine {

Component::~Component() = default;

// The base hooks mark the component as having no per-frame work, so the
// frame lists drop it after one call.
void Component::OnFrame() { noFrameHook_ = true; }
void Component::OnLateFrame() { noLateFrameHook_ = true; }

void Component::SetFrameRest(bool resting) { Lifecycle::SetFrameRest(*this, resting); }

const std::string& Component::Name() const { return object_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (created_) Lifecycle::EnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(std::move(routine), this, &routineCount_);
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }

void Component::StopAllRoutines() {
    if (routineCount_ > 0) RoutineScheduler::StopAll(this);
}

void Component::Destroy(Component* component) {
    if (component) Lifecycle::QueueDestroy(*component);
}

}  // namespace engine
