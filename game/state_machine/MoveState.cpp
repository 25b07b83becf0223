#include "game/state_machine/MoveState.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

// The animator of the character this state belongs to: the state sits somewhere below the
// character's root and the animator somewhere below it too (on the model), so the first
// animator under the nearest ancestor that has one is the character's.
engine::Animator* FindCharacterAnimator(const engine::Node& from) {
    for (const engine::Node* node = &from; node; node = node->Parent()) {
        if (auto* animator = node->Object().GetComponentInChildren<engine::Animator>(true))
            return animator;
    }
    return nullptr;
}

}  // namespace

void MoveState::OnCreate() {
    CharacterAnimator();
}

engine::Animator* MoveState::CharacterAnimator() {
    if (!lookedUp) {
        animator = FindCharacterAnimator(GetNode());
        lookedUp = true;
    }
    return animator;
}

void MoveState::SetMoveSpeed(float moveSpeed) {
    engine::Animator* target = CharacterAnimator();
    if (!target)
        return;
    if (!(MoveAnimationSpeedRate > 0.0f)) {
        // A zero rate would feed an infinite speed to the animator and wreck its timeline.
        if (!warnedRate) {
            std::fprintf(stderr,
                         "warning: MoveState on \"%s\": MoveAnimationSpeedRate %g must be above "
                         "0; the run animation speed is left as it is\n",
                         Object().Name().c_str(), static_cast<double>(MoveAnimationSpeedRate));
            warnedRate = true;
        }
        return;
    }
    target->SetFloat("RunningSpeed", moveSpeed / MoveAnimationSpeedRate);
}

void MoveState::OnEnter(corelib::StateMachine& /*stateMachine*/, std::int32_t /*layer*/) {
    SetRunning(true);
}

void MoveState::OnExit(corelib::StateMachine& /*stateMachine*/, std::int32_t /*layer*/) {
    SetRunning(false);
}

void MoveState::SetRunning(bool running) {
    if (engine::Animator* target = CharacterAnimator())
        target->SetBool("IsRunning", running);
}

}  // namespace game
