/*
 * Checks that a movement state drives its character's animator: a running flag while it is the
 * current state, and an animation speed that follows the walking speed. The fixture builds a
 * worker with the animator on one branch and the state machine with its states on another, so the
 * state has to find the animator across the hierarchy. The machine then switches states, or a test
 * sets the speed directly, and the animator's parameters are read back.
 */
#include "game/state_machine/MoveState.h"

#include <gtest/gtest.h>

#include <memory>

#include "corelib/state_machine/State.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/state_machine/StateMachineController.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

// Does nothing; it gives the layer a base state to fall back to when the move state is left.
class IdleState final : public corelib::State {};

// A worker as the scene builds one: the animator on its model, the machine and its states on
// a sibling branch.
class MoveStateTest : public ::testing::Test {
protected:
    MoveStateTest() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddFloat("RunningSpeed", 1.0f);
        controller->AddBool("IsRunning");
        controller->AddState({.name = "Idle", .loop = true});
        engine::SceneObject& worker = engine::SceneObject::Create("Worker");
        // Kept inactive until the layer and its base state are set, so the components wake up in a
        // finished worker.
        worker.SetActive(false);
        animator = &engine::SceneObject::Create("Model", &worker.GetNode())
                        .AddComponent<engine::Animator>(controller);
        engine::SceneObject& states = engine::SceneObject::Create("States", &worker.GetNode());
        machine = &states.AddComponent<StateMachineController>();
        idle = &states.AddComponent<IdleState>();
        move = &engine::SceneObject::Create("Move", &states.GetNode()).AddComponent<MoveState>();
        machine->Layers.resize(1);
        machine->Layers[0].BaseState = idle;
        worker.SetActive(true);
    }

    engine::testing::TestWorld world;
    engine::Animator* animator = nullptr;
    StateMachineController* machine = nullptr;
    IdleState* idle = nullptr;
    MoveState* move = nullptr;
};

TEST_F(MoveStateTest, RunsWhileCurrent) {
    ASSERT_EQ(move->CharacterAnimator(), animator);
    machine->SetState(move, 0);
    EXPECT_TRUE(animator->GetBool("IsRunning"));
    // Returning to the base state must clear the flag; otherwise the character would go on running
    // while idle.
    machine->SetBaseState(0);
    EXPECT_FALSE(animator->GetBool("IsRunning"));
}

TEST_F(MoveStateTest, RunAnimationSpeedFollowsTheWalkingSpeed) {
    struct Case {
        float rate;
        float moveSpeed;
        float expected;
    };
    // The order matters, as all cases share one animator. Speed is walking speed over rate, so 1 /
    // 2 gives 0.5, and the last case expects that same 0.5 to remain because a rate of 0 cannot be
    // divided by.
    const Case cases[] = {
        {3.5f, 3.5f, 1.0f},  // the natural speed
        {3.5f, 5.0f, 5.0f / 3.5f},
        {2.0f, 1.0f, 0.5f},
        {0.0f, 5.0f, 0.5f},  // an unusable rate leaves the last speed (with a warning)
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rate);
        move->MoveAnimationSpeedRate = test.rate;
        // The state has not been made current here, so the speed must reach the animator even
        // before running starts.
        move->SetMoveSpeed(test.moveSpeed);
        EXPECT_FLOAT_EQ(animator->GetFloat("RunningSpeed"), test.expected);
    }
}

}  // namespace
}  // namespace game
