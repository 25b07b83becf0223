#pragma once
// Keeps the audio listener's node on the camera's followed point rather than on the camera, so
// that sounds are heard as if from where the avatar stands, not from up in the air.
//
// It runs after the camera in the late frame (a higher execution order), so it rides on this
// frame's followed point.
#include "engine/scene/Component.h"

namespace game {

class GameCamera;

class AudioListenerController : public engine::Component {
public:
    static constexpr int kExecutionOrder = 1;

    // Scene data: the camera whose followed point the listener rides on; unset, the live
    // camera (GameCamera::Instance()). Must outlive this component.
    game::GameCamera* GameCamera = nullptr;

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnLateFrame() override;
};

}  // namespace game
