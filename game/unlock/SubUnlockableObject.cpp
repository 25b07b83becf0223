/*
 * Shows or hides an extra by its point's paid state and plays its reveal as a coroutine. Init has
 * to come first: without a point the extra counts as locked. The reveal awaits the camera, the
 * pop-in and the pause in turn, so a caller that awaits it gets one extra after another.
 */
#include "game/unlock/SubUnlockableObject.h"

#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/camera/GameCamera.h"
#include "game/unlock/UnlockPoint.h"

namespace game {

bool SubUnlockableObject::IsUnlock() const {
    return unlockPoint && unlockPoint->IsUnlock();
}

void SubUnlockableObject::Init(UnlockPoint& point) {
    unlockPoint = &point;
    const bool built = IsUnlock();
    Object().SetActive(built);
    if (Body)
        Body->SetActive(built);
}

engine::Routine SubUnlockableObject::IUnlock() {
    if (GameCamera* camera = GameCamera::Instance())
        co_await camera->FocusTargetRoutine(FocusPoint, 0.0f);
    if (Body) {
        Body->SetActive(true);
        OnUnlockEvent.Invoke();
        // Zeroed right before the tween, which grows the body from its current scale to 1.
        Body->GetNode().SetLocalScale(0.0f);
        co_await engine::Tween::WaitForEnd(engine::Tween::Scale(Body->GetNode(), 1.0f, kPopDuration)
                                               .SetEase(engine::Ease::OutBack));
    } else {
        OnUnlockEvent.Invoke();
    }
    co_await engine::Wait(kPauseAfter);
}

}  // namespace game
