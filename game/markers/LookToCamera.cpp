#include "game/markers/LookToCamera.h"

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
    if (const engine::Node* camera = CamTransform())
        GetNode().SetRotation(engine::Math::LookRotation(camera->Forward(), engine::kWorldUp));
}

}  // namespace game
