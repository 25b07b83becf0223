/*
 * Each frame ends in one of two ways: Steer runs when the stick is off centre and no hold is
 * counted, otherwise SetIsMove(false) does. Steer turns the node first and then sends the agent
 * along the new facing, while SetIsMove switches the state machine only when the running flag
 * changes. The upgrade listeners work outside this path: they overwrite MoveSpeed or the carrying
 * capacity, and Steer uses the new speed on its next call. What OnCreate looks up may be null and
 * is tested at each use.
 */
#include "game/character/CharacterController.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "corelib/state_machine/StateMachine.h"
#include "engine/math/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/camera/GameCamera.h"
#include "game/character/ICarryingCapacity.h"
#include "game/data/IntData.h"
#include "game/state_machine/MoveState.h"
#include "game/upgrade/UpgradeableValueType.h"
#include "game/world/GameController.h"
#include "uikit/joystick/Joystick.h"

namespace game {

namespace {

engine::Vec3 Flat(engine::Vec3 v) {
    return engine::Vec3(v.x, 0.0f, v.z);
}

bool HasHeading(const engine::Vec3& v) {
    // Squared lengths are compared, so no root is needed: the limit of 1e-10 means a vector
    // shorter than about 0.00001 has no direction.
    return glm::dot(v, v) >= CharacterController::kMinDirectionSqrLength;
}

}  // namespace

void CharacterController::OnCreate() {
    instance = this;
    moveState = GetComponentInChildren<MoveState>(true);
    stateMachine = GetComponentInChildren<corelib::StateMachine>(true);
    agent = GetComponent<engine::NavAgent>();
    if (!agent) {
        std::fprintf(stderr,
                     "warning: CharacterController on \"%s\" has no NavAgent on its object; the "
                     "avatar turns but does not run\n",
                     Object().Name().c_str());
    }
    GameCamera::SetMainCharacter(&GetNode());
}

void CharacterController::OnDestroyed() {
    // A later controller may already hold the slot, and the end of this one must not clear it.
    if (instance == this)
        instance = nullptr;
}

void CharacterController::OnEnabled() {
    // The lambda keeps a bare this, so OnDisabled has to remove it before the controller goes
    // away.
    if (moveSpeedValue)
        moveSpeedListener =
            moveSpeedValue->OnUpdate.Add([this](const IntData& level) { ApplyMoveSpeed(level); });
    if (capacityValue)
        capacityListener =
            capacityValue->OnUpdate.Add([this](const IntData& level) { ApplyCapacity(level); });
}

void CharacterController::OnDisabled() {
    if (moveSpeedValue && moveSpeedListener)
        moveSpeedValue->OnUpdate.Remove(moveSpeedListener);
    if (capacityValue && capacityListener)
        capacityValue->OnUpdate.Remove(capacityListener);
    moveSpeedListener = {};
    capacityListener = {};
}

void CharacterController::DisableMove() {
    ++disableMoveCount;
}

void CharacterController::EnableMove() {
    if (disableMoveCount == 0) {
        std::fprintf(stderr,
                     "warning: CharacterController::EnableMove without a DisableMove to give "
                     "back; ignored (calls must pair up)\n");
        // Counting on to -1 would fail the test for 0 in OnFrame and hold the avatar still.
        return;
    }
    --disableMoveCount;
}

float CharacterController::CameraYaw() {
    const GameCamera* camera = GameCamera::Instance();
    if (!camera)
        return 0.0f;
    const engine::Node& node = camera->GetNode();
    engine::Vec3 heading = Flat(node.Forward());
    if (!HasHeading(heading))
        heading = Flat(node.Up());  // looking straight down: the screen's up is the camera's up
    if (!HasHeading(heading))
        return 0.0f;
    // A camera looking along (1, -1, 0) has the flat heading (1, 0, 0), which gives 90 degrees.
    return engine::Math::SignedAngle(engine::kWorldForward, heading, engine::kWorldUp);
}

engine::Vec3 CharacterController::WorldDirection(engine::Vec2 direction) const {
    const engine::Quat yaw = engine::Math::AngleAxis(CameraYaw(), engine::kWorldUp);
    // The stick's y becomes world z before the turn: at a yaw of 90 degrees, stick up (0, 1) is
    // (0, 0, 1) and ends as (1, 0, 0).
    return yaw * engine::Vec3(direction.x, 0.0f, direction.y);
}

engine::Vec2 CharacterController::StickDirection() {
    const GameController* game = GameController::Instance();
    const uikit::Joystick* joystick = game ? game->MovementJoystick : nullptr;
    return joystick ? joystick->Direction() : engine::Vec2(0.0f);
}

void CharacterController::OnFrame() {
    const engine::Vec2 direction = StickDirection();
    const bool hasInput = direction.x != 0.0f || direction.y != 0.0f;
    if (hasInput && disableMoveCount == 0)
        Steer(direction);
    else
        SetIsMove(false);
}

void CharacterController::Steer(engine::Vec2 direction) {
    engine::Node& node = GetNode();
    const float deltaTime = engine::Time::DeltaTime();
    const engine::Vec3 world = WorldDirection(direction);
    // A stick at (0.000001, 0) counts as input but has a squared length of 1e-12, so the avatar
    // keeps its facing and still runs forward.
    if (HasHeading(world)) {
        const engine::Quat look = engine::Math::LookRotation(world);
        // At 60 fps and the default 30 the factor is 0.5, so each frame covers half of the turn
        // that is left.
        node.SetRotation(engine::Math::Slerp(node.Rotation(), look, RotationSpeed * deltaTime));
    }
    SetIsMove(true);
    // This has to follow the rotation, or the step would use the previous frame's facing.
    if (agent)
        agent->Move(node.Forward() * (MoveSpeed * deltaTime));
    if (moveState)
        moveState->SetMoveSpeed(MoveSpeed);
}

void CharacterController::SetIsMove(bool move) {
    // OnFrame calls this every frame, so without the early return the state would be set again
    // each time.
    if (move == isMove)
        return;
    // Stored before the state machine is tested, so IsMove() is right even for an avatar without
    // one.
    isMove = move;
    if (!stateMachine)
        return;
    if (move) {
        if (moveState)
            stateMachine->SetState(moveState, 0);
    } else {
        stateMachine->SetBaseState(0);
    }
}

// An upgrade without a table has no value to give: the scene's own value stays.
void CharacterController::ApplyMoveSpeed(const IntData& level) {
    if (moveSpeedValue->LastLevel() >= 0)
        MoveSpeed = moveSpeedValue->ValueAt(level.Value);
}

// The listener is added only when capacityValue is set, so LastLevel is called without a null
// test.
void CharacterController::ApplyCapacity(const IntData& level) {
    if (portableItemReceiverAbility && capacityValue->LastLevel() >= 0)
        portableItemReceiverAbility->SetCapacity(
            static_cast<std::int32_t>(capacityValue->ValueAt(level.Value)));
}

}  // namespace game
