#include "corelib/core/animator/AnimatorStateEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corelib/core/animator/AnimatorStateEventListener.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using engine::Animator;
using engine::AnimatorController;

struct Fired {
    std::string name;
    float configuredTime;
    float stateTime;
    int layer;
    bool inRun;
};

// A character with a looping one-second "Run" state carrying footstep events at 0.25 and
// 0.75, an "Idle" state to leave it for, and a listener that records what it hears.
class AnimatorStateEventsTest : public ::testing::Test {
protected:
    AnimatorStateEventsTest() {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState({.name = "Run",
                              .length = 1.0f,
                              .loop = true,
                              .behaviours = {AnimatorStateEvents::Factory(
                                  {{"foot step left", 0.25f}, {"foot step right", 0.75f}})}});
        controller->AddState({.name = "Idle", .loop = true});
        engine::SceneObject& hero = engine::SceneObject::Create("Hero");
        hero.AddComponent<AnimatorStateEventListener>().OnAnimationEvent().Add(
            [this](const AnimatorStateEventInfo& info) {
                fired.push_back({std::string(info.eventName), info.normalizedTime,
                                 info.stateInfo.normalizedTime, info.layerIndex,
                                 info.stateInfo.IsName("Run")});
            });
        animator = &hero.AddComponent<Animator>(controller);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Fired& f : fired) names.push_back(f.name);
        return names;
    }

    engine::testing::TestWorld world;
    Animator* animator = nullptr;
    std::vector<Fired> fired;
};

TEST_F(AnimatorStateEventsTest, RunStateFiresItsEventsAlternatelyOncePerLoop) {
    world.Run(2.5);

    EXPECT_EQ(Names(),
              (std::vector<std::string>{"foot step left", "foot step right", "foot step left",
                                        "foot step right", "foot step left"}));
    for (size_t i = 0; i < fired.size(); ++i) {
        SCOPED_TRACE(i);
        const float configured = i % 2 == 0 ? 0.25f : 0.75f;
        const float loopStart = static_cast<float>(i / 2);
        EXPECT_FLOAT_EQ(fired[i].configuredTime, configured);
        // Fired in the first frame that reached the point: within one frame (1/60 s) of it.
        EXPECT_GE(fired[i].stateTime, loopStart + configured);
        EXPECT_LT(fired[i].stateTime, loopStart + configured + 1.0f / 60.0f + 1e-4f);
        EXPECT_EQ(fired[i].layer, 0);
        EXPECT_TRUE(fired[i].inRun);
    }
}

TEST_F(AnimatorStateEventsTest, ReenteringMidLoopStartsTheLoopCountOver) {
    // Leave in the second loop, after its first event, so a count kept from before would
    // hold the early event back until the state's time passed 1.25 again.
    world.Run(1.5);
    ASSERT_EQ(fired.size(), 3u);
    ASSERT_TRUE(animator->Play("Idle"));
    world.Run(0.5);
    ASSERT_TRUE(animator->Play("Run"));
    world.Run(0.3);

    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired.back().name, "foot step left");
    EXPECT_LT(fired.back().stateTime, 0.3f);
}

TEST_F(AnimatorStateEventsTest, EventsPassedInOneFrameFireInListOrder) {
    // At 90 times speed a frame plays 1.5 loops: both events are passed in every frame, fire
    // in list order (not time order), and the loop count falls behind by half a loop a frame.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(
        {.name = "Spin",
         .length = 1.0f,
         .loop = true,
         .behaviours = {AnimatorStateEvents::Factory({{"end", 1.0f}, {"middle", 0.5f}})}});
    animator->SetController(controller);
    animator->SetSpeed(90.0f);
    world.Step(3);

    EXPECT_EQ(Names(),
              (std::vector<std::string>{"end", "middle", "end", "middle", "end", "middle"}));
    EXPECT_NEAR(fired.back().stateTime, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace corelib
