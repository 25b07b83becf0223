/*
 * Keeps an object's visible parts in step with its point's level index and plays the show for a
 * newly paid level. Init restores the built state without a show, while OnBeginUnlock starts a
 * routine that flies the camera, swaps and pops in the variant, and ends after a delay. Both paths
 * go through UpdateVariant, which sets the currentVariant that the pop-in uses. The point raises
 * its level index before calling OnBeginUnlock, so the index already counts the level being shown.
 */
#include "game/unlock/UnlockableObject.h"

#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/camera/GameCamera.h"
#include "game/unlock/SubUnlockableObject.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace game {

bool UnlockableObject::IsUnlock() const {
    return UnlockPoint && UnlockPoint->IsUnlock();
}

int UnlockableObject::PointLevelIndex() const {
    return UnlockPoint ? UnlockPoint->PointData().LevelIndex : 0;
}

void UnlockableObject::Init(game::UnlockPoint& unlockPoint) {
    UnlockableObjectBase::Init(unlockPoint);
    const bool built = IsUnlock();
    Object().SetActive(built);
    SetActiveAndPassiveObjects(built);
    if (built)
        UpdateVariant();
    for (SubUnlockableObject* sub : SubUnlocableObjects) {
        if (sub)
            sub->Init(unlockPoint);
    }
}

void UnlockableObject::OnBeginUnlock() {
    Object().SetActive(true);
    // Index 1 means the first level was just paid: the body stays hidden during the camera flight
    // and appears in IUnlock. On upgrades it remains visible.
    if (PointLevelIndex() == 1 && Body)
        Body->SetActive(false);
    StartRoutine(IPlayUnlock());
}

void UnlockableObject::SetActiveAndPassiveObjects(bool value) {
    for (engine::SceneObject* object : ActiveObjects) {
        if (object)
            object->SetActive(value);
    }
    // Passive objects are the reverse of active ones, visible until the object is built.
    for (engine::SceneObject* object : PassiveObjects) {
        if (object)
            object->SetActive(!value);
    }
}

void UnlockableObject::UpdateVariant() {
    // The index counts paid levels, so index 2 selects variant 1. With StackVariants variants 0
    // and 1 are then both shown, otherwise only variant 1.
    const int current = PointLevelIndex() - 1;
    for (int i = 0; i < static_cast<int>(Variants.size()); ++i) {
        UnlockableObjectVariant* variant = Variants[static_cast<size_t>(i)];
        if (!variant)
            continue;
        variant->SetIndex(i);
        if (!StackVariants)
            variant->Object().SetActive(false);
        else if (i <= current)
            variant->Object().SetActive(true);
        if (i == current) {
            currentVariant = variant;
            variant->GetNode().SetLocalScale(1.0f);
            // Needed after the loop has hidden this variant in the unstacked case.
            variant->Object().SetActive(true);
            OnChangedVariant.Invoke(*variant);
        }
    }
}

engine::Routine UnlockableObject::IPlayUnlock() {
    co_await IBeginUnlock();
    co_await IUnlock();
    co_await IEndUnlock();
}

engine::Routine UnlockableObject::IBeginUnlock() {
    if (GameCamera* camera = GameCamera::Instance())
        co_await camera->FocusTargetRoutine(FocusPoint, 0.0f);
}

engine::Routine UnlockableObject::IUnlock() {
    if (Body)
        Body->SetActive(true);
    // Must run before the pop-in, which would otherwise animate the previous level's variant.
    UpdateVariant();
    OnUnlockEvent.Invoke();
    co_await PopInCurrentVariant();
    SetActiveAndPassiveObjects(true);
    // Extras are revealed only with the first level; on later loads Init shows them directly.
    if (PointLevelIndex() == 1 && !SubUnlocableObjects.empty())
        co_await RevealSubObjects();
}

engine::Routine UnlockableObject::IEndUnlock() {
    co_await engine::Wait(kEndDelay);
    EndUnlock();
}

engine::Routine UnlockableObject::PopInCurrentVariant() {
    if (!currentVariant)
        co_return;
    // The variant is notified even when its scale effect is disabled; only the tween is skipped
    // then.
    currentVariant->OnUnlock();
    if (currentVariant->DisableScaleEffect)
        co_return;
    engine::Node& node = currentVariant->GetNode();
    node.SetLocalScale(0.0f);
    co_await engine::Tween::WaitForEnd(
        engine::Tween::Scale(node, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack));
}

engine::Routine UnlockableObject::RevealSubObjects() {
    co_await engine::Wait(kSubObjectsDelay);
    for (SubUnlockableObject* sub : SubUnlocableObjects) {
        if (!sub)
            continue;
        // The extra's body is hidden before its object is switched on, because its own routine
        // flies the camera there first and shows the body afterwards.
        if (sub->Body)
            sub->Body->SetActive(false);
        sub->Object().SetActive(true);
        co_await sub->IUnlock();
    }
}

}  // namespace game
