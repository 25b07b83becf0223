#pragma once
// A trigger volume that turns the camera's heading (GameCamera::Pitch) to its own `Pitch` while
// the avatar (a collider tagged "Player") is inside, and back to 0 once it has left, at `Speed`
// degrees per second from wherever the heading stands.
//
// A turn is a routine that steps once a frame until the heading lands on its goal, so an idle
// area costs nothing per frame. Only one area turns the camera at a time: a new turn of any
// area replaces the one running. Otherwise stepping straight from one area into the next (an
// exit toward 0 and an enter toward the next heading in the same frame; exits come first)
// would run two turns against each other and stall the heading between them.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

class CameraFocusArea : public engine::Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    // Scene data.
    float Pitch = 0.0f;   // degrees: the heading while the avatar is inside
    float Speed = 10.0f;  // degrees per second

    // A turn of this area is in progress.
    bool IsTurning() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void StartTurn(float goal);
    void StopTurn();
    engine::Routine Turn();

    float targetPitch = 0.0f;
    engine::RoutineHandle turn;
};

}  // namespace game
