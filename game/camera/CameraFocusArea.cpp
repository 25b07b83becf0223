#include "game/camera/CameraFocusArea.h"

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Handle.h"
#include "engine/time/Time.h"
#include "game/camera/GameCamera.h"

namespace game {

namespace {

// The area whose turn ran last; weak, so a destroyed area reads as none.
engine::Handle<CameraFocusArea> turningArea;

bool IsPlayer(const engine::Collider& collider) {
    return collider.Object().CompareTag(CameraFocusArea::kPlayerTag);
}

}  // namespace

bool CameraFocusArea::IsTurning() const {
    return engine::RoutineScheduler::IsRunning(turn);
}

void CameraFocusArea::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other))
        StartTurn(Pitch);
}

void CameraFocusArea::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other))
        StartTurn(0.0f);
}

void CameraFocusArea::StartTurn(float goal) {
    if (CameraFocusArea* running = turningArea.Get())
        running->StopTurn();
    targetPitch = goal;
    turningArea = this;
    turn = StartRoutine(Turn());
}

void CameraFocusArea::StopTurn() {
    StopRoutine(turn);
    turn = {};
}

engine::Routine CameraFocusArea::Turn() {
    // Steps begin in the next frame, so that a turn replaced in the frame it started (an exit
    // and an enter delivered together) never moves the heading twice in one frame.
    for (;;) {
        co_await engine::NextFrame();
        GameCamera* camera = GameCamera::Instance();
        if (!camera)
            co_return;
        const float step = Speed * engine::Time::DeltaTime();
        camera->Pitch = engine::Math::MoveTowards(camera->Pitch, targetPitch, step);
        if (camera->Pitch == targetPitch)
            co_return;
    }
}

}  // namespace game
