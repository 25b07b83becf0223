#pragma once
// The state a walking character (the avatar, a worker) is in while it moves: it plays the run
// animation, at a speed that follows the walking speed.
#include <cstdint>

#include "corelib/state_machine/State.h"

namespace engine {
class Animator;
}

namespace game {

class MoveState : public corelib::State {
public:
    // The walking speed, in units per second, at which the run animation plays at speed 1.
    float MoveAnimationSpeedRate = 3.5f;

    // Sets "RunningSpeed" to moveSpeed / MoveAnimationSpeedRate.
    void SetMoveSpeed(float moveSpeed);

    void OnEnter(corelib::StateMachine& stateMachine, std::int32_t layer) override;
    void OnExit(corelib::StateMachine& stateMachine, std::int32_t layer) override;

    void OnCreate() override;

    // The character's animator, looked up once (at creation, or at first use when the machine
    // enters this state before the state itself is created); null when there is none, and
    // nothing is animated then.
    engine::Animator* CharacterAnimator();

private:
    void SetRunning(bool running);

    engine::Animator* animator = nullptr;
    bool lookedUp = false;
    bool warnedRate = false;
};

}  // namespace game
