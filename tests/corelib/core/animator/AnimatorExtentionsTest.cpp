/*
 * Checks two helpers that ask how far an animator's state has played: IsNormalizedTime, which
 * answers at once, and WaitNormalizedTime, which a routine awaits. The panel's animator goes from
 * "Closed" to "Open" on a trigger, and the tests step the world to place the question before,
 * during and after that change. A separate component runs the wait and raises a flag when it ends.
 */
#include "corelib/core/animator/AnimatorExtentions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;

// A panel that sits "Closed" and plays a one-second "Open" when triggered, either at once or
// with a half-second cross-fade.
std::shared_ptr<AnimatorController> PanelController(float fadeSeconds) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Open");
    controller->AddState({.name = "Closed", .length = 1.0f});
    controller->AddState({.name = "Open", .length = 1.0f});
    // The trigger is the one condition, so "Closed" stays until a test sets it. A duration of 0
    // changes the state without a cross-fade.
    controller->AddTransition(
        "Closed",
        {.to = "Open", .conditions = {AnimatorCondition::If("Open")}, .duration = fadeSeconds});
    return controller;
}

class Waiter final : public engine::Component {
public:
    bool done = false;
    // The routine belongs to this component, not to the animator's object, so it can go on after
    // the panel has been destroyed.
    void Begin(Animator& animator) { StartRoutine(Wait(animator)); }

private:
    engine::Routine Wait(Animator& animator) {
        co_await AnimatorExtentions::WaitNormalizedTime(animator, 0, 1.0f);
        done = true;
    }
};

class AnimatorExtentionsTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
};

TEST_F(AnimatorExtentionsTest, IsNormalizedTimeIsFalseDuringACrossFade) {
    Animator& animator =
        engine::SceneObject::Create("Panel").AddComponent<Animator>(PanelController(0.5f));
    // After 0.6 s the one-second state stands at about 0.6, between the two limits asked for
    // below.
    world.Run(0.6);
    EXPECT_TRUE(AnimatorExtentions::IsNormalizedTime(animator, 0, 0.5f));
    EXPECT_FALSE(AnimatorExtentions::IsNormalizedTime(animator, 0, 0.7f));

    animator.SetTrigger("Open");
    world.Step();
    ASSERT_TRUE(animator.IsInTransition(0));
    // The time alone would satisfy the limit of 0.5, so the false answer that follows can come
    // from the cross-fade alone.
    ASSERT_GE(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FALSE(AnimatorExtentions::IsNormalizedTime(animator, 0, 0.5f));

    // Outlasts the half-second fade, so "Open" is the current state and has itself passed 0.5.
    world.Run(0.6);
    ASSERT_FALSE(animator.IsInTransition(0));
    ASSERT_TRUE(animator.GetCurrentStateInfo(0).IsName("Open"));
    EXPECT_TRUE(AnimatorExtentions::IsNormalizedTime(animator, 0, 0.5f));
}

TEST_F(AnimatorExtentionsTest, WaitSeesAStateChangeRequestedInTheSameFrame) {
    Animator& animator =
        engine::SceneObject::Create("Panel").AddComponent<Animator>(PanelController(0.0f));
    Waiter& waiter = engine::SceneObject::Create("Waiter").AddComponent<Waiter>();
    world.Run(2.0);  // "Closed" has long reached 1: only the end-of-frame wait tells it apart
    animator.SetTrigger("Open");
    waiter.Begin(animator);

    world.Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Open"));
    // The wait was begun while "Closed" was still current and past 1. Had it judged that state, it
    // would be over by now.
    EXPECT_FALSE(waiter.done);
    world.Run(0.9);
    EXPECT_FALSE(waiter.done);
    // The two runs surround the end of "Open": 0.9 s leaves it short of 1, and 0.2 s more carries
    // it past.
    world.Run(0.2);
    EXPECT_TRUE(waiter.done);
}

TEST_F(AnimatorExtentionsTest, WaitEndsWhenTheAnimatorGoesAway) {
    engine::SceneObject& panel = engine::SceneObject::Create("Panel");
    Animator& animator = panel.AddComponent<Animator>(PanelController(0.0f));
    Waiter& waiter = engine::SceneObject::Create("Waiter").AddComponent<Waiter>();
    animator.SetTrigger("Open");
    waiter.Begin(animator);
    world.Step(2);
    // The wait must still be pending here, or the destruction below would prove nothing.
    ASSERT_FALSE(waiter.done);

    engine::SceneObject::Destroy(&panel);
    world.Step(2);
    EXPECT_TRUE(waiter.done);
}

}  // namespace
}  // namespace corelib
