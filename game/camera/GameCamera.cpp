/*
 * Moves a followed point after the target and hangs the camera off that point by a rotated offset.
 * OnLateFrame advances the point first and places the camera second, so the view uses this frame's
 * point. The focus calls turn nodes into weak handles and start sequences as routines on the
 * camera. Those sequences only switch Target and the follow mode, then wait while OnLateFrame does
 * the moving.
 */
#include "game/camera/GameCamera.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/math/Math.h"
#include "engine/math/SameBits.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace game {

GameCamera::FocusScope::FocusScope(GameCamera& owner) : camera(&owner) {
    // Only the step from 0 to 1 saves the mode; a nested focus would save the MoveTowards set by
    // the first.
    if (camera->focusCount++ == 0)
        camera->followTypeBeforeFocus = camera->LerpType;
    camera->LerpType = FallowTypes::MoveTowards;
}

void GameCamera::FocusScope::End() {
    // The destructor calls End again after an explicit End; the null pointer keeps the count from
    // dropping twice.
    if (!camera)
        return;
    if (--camera->focusCount == 0)
        camera->LerpType = camera->followTypeBeforeFocus;
    camera = nullptr;
}

void GameCamera::SetMainCharacter(engine::Node* node) {
    // Static, so the avatar can register before a camera exists and stays known when the camera is
    // replaced.
    mainCharacter = HandleOf(node);
}

engine::Node* GameCamera::MainCharacter() {
    engine::SceneObject* object = mainCharacter.Get();
    return object ? &object->GetNode() : nullptr;
}

void GameCamera::OnCreate() {
    instance = this;
    SetTarget(TargetNode(), false);
}

void GameCamera::OnDestroyed() {
    // A later camera may already have taken over, and destroying the older one must not clear it.
    if (instance == this)
        instance = nullptr;
}

void GameCamera::OnLateFrame() {
    const engine::Node* target = TargetNode();
    if (!target)
        return;
    MoveFollowedPoint(target->Position(), engine::Time::DeltaTime());
    PlaceCamera();
}

void GameCamera::SetTarget(engine::Node* target, bool smootPosition) {
    if (!target)
        return;
    // For a smooth change this is all that is needed: the next late frame starts gliding from
    // where the point stands.
    Target = &target->Object();
    if (smootPosition)
        return;
    targetPosition = target->Position();
    PlaceCamera();
}

void GameCamera::FocusTarget(engine::Node* target, float delay, Action action) {
    StartRoutine(FocusTargetSequence(HandleOf(target), delay, std::move(action)));
}

engine::Routine GameCamera::FocusTargetRoutine(engine::Node* target, float delay, Action action) {
    return RunOnCamera(FocusTargetSequence(HandleOf(target), delay, std::move(action)));
}

void GameCamera::FocusMainCharacter(Action action) {
    engine::Node* avatar = MainCharacter();
    if (!avatar)
        std::fprintf(stderr, "warning: the camera has no main character to focus on; it stays\n");
    FocusTarget(avatar, 0.0f, std::move(action));
}

engine::Routine GameCamera::FocusMainCharacterRoutine() {
    return FocusTargetRoutine(MainCharacter(), 0.0f);
}

void GameCamera::FocusTargets(const std::vector<engine::Node*>& targets, float startDelay,
                              float spaceDelay, Action action) {
    StartRoutine(
        FocusTargetsSequence(HandlesOf(targets), startDelay, spaceDelay, std::move(action)));
}

engine::Routine GameCamera::FocusTargetsRoutine(const std::vector<engine::Node*>& targets,
                                                float startDelay, float spaceDelay, Action action) {
    return RunOnCamera(
        FocusTargetsSequence(HandlesOf(targets), startDelay, spaceDelay, std::move(action)));
}

GameCamera::TargetHandle GameCamera::HandleOf(engine::Node* node) {
    return node ? TargetHandle(&node->Object()) : TargetHandle();
}

std::vector<GameCamera::TargetHandle> GameCamera::HandlesOf(
    const std::vector<engine::Node*>& nodes) {
    std::vector<TargetHandle> handles;
    handles.reserve(nodes.size());
    for (engine::Node* node : nodes) handles.push_back(HandleOf(node));
    return handles;
}

engine::Routine GameCamera::RunOnCamera(engine::Routine sequence) {
    // Started on the camera, so stopping the awaiting routine does not stop the focus. The wait
    // below captures only the handle, not the camera.
    const engine::RoutineHandle focus = StartRoutine(std::move(sequence));
    co_await engine::Until([focus] { return !engine::RoutineScheduler::IsRunning(focus); });
}

engine::Routine GameCamera::FocusTargetSequence(TargetHandle target, float delay, Action action) {
    FocusScope focus(*this);
    co_await GlideTo(target);
    co_await engine::Wait(delay);
    // Ended before the action, so the action finds this focus over and may start a new one that
    // saves the right follow mode.
    focus.End();
    if (action)
        action();
}

engine::Routine GameCamera::FocusTargetsSequence(std::vector<TargetHandle> targets,
                                                 float startDelay, float spaceDelay,
                                                 Action action) {
    // Waits before the scope is made, so the normal follow mode stays in force and this sequence
    // does not yet count as focusing.
    co_await engine::Wait(startDelay);
    FocusScope focus(*this);
    for (const TargetHandle& target : targets) {
        co_await GlideTo(target);
        co_await engine::Wait(spaceDelay);
    }
    focus.End();
    if (action)
        action();
}

engine::Routine GameCamera::GlideTo(TargetHandle target) {
    if (target)
        Target = target;
    co_await engine::Until([this, target] { return IsGlideOver(target); });
}

bool GameCamera::IsGlideOver(const TargetHandle& target) const {
    const engine::SceneObject* object = target.Get();
    // With two overlapping focuses, the later one changes Target, so the earlier glide counts as
    // over and its sequence moves on instead of waiting for a point that now heads elsewhere.
    if (!object || !(Target == target))
        return true;
    // The position is read anew at each check, so a moving target is measured where it is now.
    return glm::distance(targetPosition, object->GetNode().Position()) <= kArrivalDistance;
}

void GameCamera::MoveFollowedPoint(const engine::Vec3& goal, float deltaTime) {
    switch (LerpType) {
        case FallowTypes::Lerp:
            targetPosition = engine::Math::Lerp(targetPosition, goal, FollowShare(deltaTime));
            break;
        case FallowTypes::MoveTowards:
            // A fixed step whatever the gap: Speed 10 and a 0.02 s frame move the point 0.2 units,
            // and MoveTowards stops at the goal.
            targetPosition = engine::Math::MoveTowards(targetPosition, goal, Speed * deltaTime);
            break;
    }
}

// The share of the gap closed in `deltaTime`: Speed x dt for short frames, but compounded over
// the frame rather than clamped, so a long frame (a hitch, a slow machine, a raised game speed)
// never snaps the point onto the target. A snap would make the lag behind a running avatar
// flicker between its steady length and none, which on the tilted view reads as the framing
// jumping between close and wide.
float GameCamera::FollowShare(float deltaTime) const {
    const std::array<float, 2> inputs{Speed, deltaTime};
    // At Speed 10 a 0.1 s frame closes 1 - exp(-1), about 0.63 of the gap; two frames of 0.05 s
    // toward a still target close the same amount together. The share is recomputed only when
    // either input changes.
    if (!followShare.made || !engine::SameBits(inputs, followShare.madeFrom))
        followShare = {inputs, true, 1.0f - std::exp(-Speed * deltaTime)};
    return followShare.share;
}

const GameCamera::View& GameCamera::CurrentView() {
    const std::array<float, 4> inputs{Yaw, Pitch, Height, Distance};
    if (!view.made || !engine::SameBits(inputs, view.madeFrom)) {
        const engine::Quat rotation = engine::Math::Euler(Yaw, Pitch, 0.0f);
        // The offset runs from camera to followed point and PlaceCamera subtracts it. Unrotated,
        // with Height 2 and Distance 10, it is (0, -2, 10), which puts the camera 2 units above
        // and 10 behind the point.
        view = {inputs, true, rotation, rotation * engine::Vec3(0.0f, -Height, Distance)};
    }
    return view;
}

void GameCamera::PlaceCamera() {
    const View& current = CurrentView();
    GetNode().SetPositionAndRotation(targetPosition - current.offset, current.rotation);
}

// The handle is resolved at each call, so a destroyed target gives null and OnLateFrame leaves the
// camera standing.
engine::Node* GameCamera::TargetNode() const {
    engine::SceneObject* object = Target.Get();
    return object ? &object->GetNode() : nullptr;
}

}  // namespace game
