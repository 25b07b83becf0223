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
    // Whether the camera looks another way than when last asked; `look` follows it.
    bool FollowCamera(const engine::Node& camera);
    bool StillTurned(const engine::Node& node) const;

    engine::Handle<engine::SceneObject> camTransform;
    // The camera's last rotation and forward and the rotation facing along it (none yet: no
    // rotation or forward of a camera is zero), so a camera that holds still costs no new
    // rotation, nor even its forward again.
    engine::Quat cameraRotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 cameraForward{0.0f};
    engine::Quat look = engine::kIdentityRotation;
    // What the last turn was made under and what it left: the parent and its world rotation,
    // and the node's local rotation. While all still hold and the camera looks the same way,
    // turning again would write the very same value, so the frame leaves the node alone.
    const engine::Node* turnedUnder = nullptr;
    engine::Quat parentRotation = engine::kIdentityRotation;
    engine::Quat turned{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
