#include "game/markers/LookToCamera.h"

#include <cstring>

#include "engine/math/Math.h"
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
    const engine::Vec3 forward = camera->Forward();
    // Bitwise: a signed zero in the forward may turn the rotation made from it.
    if (std::memcmp(&forward, &cameraForward, sizeof forward) != 0) {
        cameraForward = forward;
        look = engine::Math::LookRotation(forward, engine::kWorldUp);
    }
    GetNode().SetRotation(look);
}

}  // namespace game
