/*
 * Turns the node late in the frame, and only when something has changed. FollowCamera refreshes
 * the cached facing rotation from the camera, and StillTurned checks whether the last turn still
 * stands. OnLateFrame writes the rotation if either calls for it, then records the state that the
 * next frame compares against.
 */
#include "game/markers/LookToCamera.h"

#include "engine/math/Math.h"
#include "engine/math/SameBits.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace game {

void LookToCamera::SetCamTransform(engine::Node* camera) {
    camTransform = camera ? &camera->Object() : nullptr;
}

engine::Node* LookToCamera::CamTransform() const {
    engine::SceneObject* object = camTransform.Get();
    return object ? &object->GetNode() : nullptr;
}

void LookToCamera::OnStart() {
    if (camTransform)
        return;
    if (engine::Camera* main = engine::Camera::Main())
        SetCamTransform(&main->GetNode());
}

void LookToCamera::OnLateFrame() {
    const engine::Node* camera = CamTransform();
    if (!camera)
        return;
    engine::Node& node = GetNode();
    // FollowCamera goes first because it also updates look; when it reports a change, StillTurned
    // need not be asked.
    if (!FollowCamera(*camera) && StillTurned(node))
        return;
    node.SetRotation(look);
    turnedUnder = node.Parent();
    parentRotation = turnedUnder ? turnedUnder->Rotation() : engine::kIdentityRotation;
    // Read back after the write, so the next bitwise comparison uses the value the node really
    // holds.
    turned = node.LocalRotation();
}

bool LookToCamera::FollowCamera(const engine::Node& camera) {
    // Bitwise throughout: a signed zero in the forward may turn the rotation made from it.
    const engine::Quat rotation = camera.Rotation();
    if (engine::SameBits(rotation, cameraRotation))
        return false;
    cameraRotation = rotation;
    const engine::Vec3 forward = camera.Forward();
    // A roll about the view axis can change the rotation but not the forward, and then look stays
    // as it is.
    if (engine::SameBits(forward, cameraForward))
        return false;
    cameraForward = forward;
    look = engine::Math::LookRotation(forward, engine::kWorldUp);
    return true;
}

bool LookToCamera::StillTurned(const engine::Node& node) const {
    const engine::Node* parent = node.Parent();
    // The remembered parent is only compared by address, not read, as it may no longer exist.
    if (parent != turnedUnder)
        return false;
    const engine::Quat under = parent ? parent->Rotation() : engine::kIdentityRotation;
    const engine::Quat& local = node.LocalRotation();
    return engine::SameBits(under, parentRotation) && engine::SameBits(local, turned);
}

}  // namespace game
