/*
 * Copies the followed point of the assigned camera, or else the live one, to its node; without a
 * camera the node stays put.
 */
#include "game/camera/AudioListenerController.h"

#include "engine/scene/Node.h"
#include "game/camera/GameCamera.h"

namespace game {

void AudioListenerController::OnLateFrame() {
    const game::GameCamera* camera = GameCamera ? GameCamera : game::GameCamera::Instance();
    if (camera)
        GetNode().SetPosition(camera->TargetPosition());
}

}  // namespace game
