#pragma once
// The avatar's steering (one instance): every frame it reads the movement joystick, turns the
// stick's direction from screen space into the ground plane under the camera's heading, turns
// the avatar smoothly towards it and runs along its facing at MoveSpeed on the navigation grid.
//
// Steering, per frame with the joystick's direction d = (dx, dy) (dx right, dy up, |d| <= 1):
// - any non-zero d counts (no dead zone) and the speed does not depend on |d|: the avatar always
//   runs at MoveSpeed along where it faces, so it curves towards the stick direction;
// - camera heading: the signed angle about +y from +z to the camera's forward laid flat (for a
//   camera that looks straight down, its up laid flat, which is then the screen's up); with no
//   camera the stick is read in world axes;
// - w = that heading applied to (dx, 0, dy); the rotation slerps towards LookRotation(w) by
//   RotationSpeed x frame time (clamped to 1: at 30 fps and the default 30 it faces w at once);
// - the agent moves by Forward() x MoveSpeed x frame time (scaled time, so the avatar runs
//   faster at a higher game speed) and keeps the avatar on walkable ground;
// - the first running frame enters moveState on layer 0 of the state machine and sets IsMove;
//   the first frame without usable input (no input, or movement disabled) returns layer 0 to
//   its base state and clears IsMove.
//
// DisableMove / EnableMove nest (an unlock sequence and a mission may hold the avatar at the
// same time): movement resumes after as many EnableMove calls as DisableMove calls.
//
// Upgrades: while enabled the controller listens to the OnUpdate notification of
// moveSpeedValue (MoveSpeed := the value at the level) and capacityValue (the carrying ability's
// Capacity := the value at the level, truncated), so saved levels apply when the upgrade
// displays announce them before the first frame.
//
// When created it becomes Instance and registers its node with the camera as the main
// character. It allocates nothing per frame.
#include <cstdint>

#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace corelib {
class StateMachine;
}
namespace engine {
class NavAgent;
}

namespace game {

class CharacterItemCollector;
class ICarryingCapacity;
class IntData;
class MoveState;
class UpgradeableValueType;
class VerticalItemStack;

class CharacterController : public engine::Component {
public:
    // The tag of the avatar's colliders: what pads, triggers and focus areas look for.
    static constexpr const char* kPlayerTag = "Player";
    // Squared length below which a steering direction has no heading to turn to.
    static constexpr float kMinDirectionSqrLength = 1e-10f;

    // The avatar (a later controller replaces an earlier one); null when there is none.
    static CharacterController* Instance() { return instance; }

    // Scene data.
    float MoveSpeed = 4.0f;       // units per second; replaced by the speed upgrade
    float RotationSpeed = 30.0f;  // turn smoothing factor per second
    CharacterItemCollector* ItemCollector = nullptr;
    // The carried column (the avatar's CharacterItemStackController).
    game::VerticalItemStack* VerticalItemStack = nullptr;
    // Speed and carrying capacity per upgrade level; either may be unset (no upgrade).
    UpgradeableValueType* moveSpeedValue = nullptr;
    UpgradeableValueType* capacityValue = nullptr;
    // Whose Capacity the capacity upgrade sets (the avatar's PortableItemReceiverAbility);
    // unset leaves capacity upgrades without effect.
    ICarryingCapacity* portableItemReceiverAbility = nullptr;

    // The avatar runs this frame (read by the pay ability: money goes only to a still avatar).
    bool IsMove() const { return isMove; }
    // Movement is held by at least one DisableMove.
    bool IsMoveDisabled() const { return disableMoveCount > 0; }

    // Holds the avatar still from the next frame on; calls nest.
    void DisableMove();
    // Gives back one DisableMove. A call without a DisableMove to give back is a caller's fault:
    // it is refused with a warning, so the count never goes below 0.
    void EnableMove();

    // The world direction the stick direction d stands for under the current camera heading
    // (length |d|). Exposed for the autopilot, which steers by aiming the stick.
    engine::Vec3 WorldDirection(engine::Vec2 direction) const;
    // The camera's heading in degrees about +y (0 with no camera).
    static float CameraYaw();

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // The movement joystick's direction; zero without a game controller or joystick.
    static engine::Vec2 StickDirection();
    void Steer(engine::Vec2 direction);
    void SetIsMove(bool move);
    void ApplyMoveSpeed(const IntData& level);
    void ApplyCapacity(const IntData& level);

    static inline CharacterController* instance = nullptr;

    MoveState* moveState = nullptr;
    std::int32_t disableMoveCount = 0;
    bool isMove = false;
    corelib::StateMachine* stateMachine = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::ListenerId moveSpeedListener;
    engine::ListenerId capacityListener;
};

}  // namespace game
