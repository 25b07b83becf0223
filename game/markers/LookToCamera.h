#pragma once
// A billboard: turns its node to face the way the camera looks, so labels over the site stay
// parallel to the screen (not turned towards the camera's position, which would skew labels at
// the edges of the view). Works under rotated parents: the world rotation is set.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Node;
}

namespace game {

class LookToCamera : public engine::Component {
public:
    // After the default group, so the camera has been placed for this frame before labels turn.
    static constexpr int kExecutionOrder = 1;

    int ExecutionOrder() const override { return kExecutionOrder; }

    // Scene data: the camera node to face with; null takes the main camera's at the first frame.
    void SetCamTransform(engine::Node* camera);
    // Null when none was set or found, or it has been destroyed.
    engine::Node* CamTransform() const;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Handle<engine::SceneObject> camTransform;
    // The camera's last forward and the rotation facing along it (none yet: no forward of a
    // camera is zero), so a camera that holds still costs no new rotation.
    engine::Vec3 cameraForward{0.0f};
    engine::Quat look = engine::kIdentityRotation;
};

}  // namespace game
