#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// A panel as the UI builds one: a canvas group on the root, the window a child of it.
struct Panel {
    SceneObject& root = SceneObject::Create("Panel");
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    Node& window = SceneObject::Create("Window", &root.GetNode()).GetNode();
};

std::shared_ptr<AnimationClip> OpenClip() {
    auto open = std::make_shared<AnimationClip>("open", 0.5f);
    open->AddTrack("Window", AnimationProperty::LocalScale,
                   {{0.0f, Vec3(0.0f)}, {0.5f, Vec3(1.0f)}})
        .AddTrack("Window", AnimationProperty::LocalPosition,
                  {{0.5f, Vec3(0.0f)}, {0.0f, Vec3(0.0f, -100.0f, 0.0f)}})
        .AddTrack("Window", AnimationProperty::LocalRotation,
                  {{0.0f, Vec3(0.0f, 0.0f, 90.0f)}, {0.5f, Vec3(0.0f)}})
        .AddAlphaTrack("", {{0.0f, 0.0f}, {0.5f, 1.0f}});
    return open;
}

void ExpectVec3Near(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct PoseCase {
    double seconds;
    float progress;  // of the clip, which the pose must show
};

TEST(AnimatorPoseTest, ClipPosesScaleOffsetRotationAndAlphaAndHoldsItsLastFrame) {
    const PoseCase cases[] = {{0.25, 0.5f}, {0.4, 0.8f}, {2.0, 1.0f}};
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        TestWorld world;
        Panel panel;
        panel.window.SetLocalPosition(Vec3(10.0f, 20.0f, 0.0f));
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState({.name = "Open", .clip = OpenClip()});
        Animator& animator = panel.root.AddComponent<Animator>(controller);
        world.Run(c.seconds);

        ExpectVec3Near(panel.window.LocalScale(), Vec3(c.progress));
        ExpectVec3Near(panel.window.LocalPosition(),
                       Vec3(10.0f, 20.0f - 100.0f * (1.0f - c.progress), 0.0f));
        EXPECT_NEAR(Math::Angle(panel.window.LocalRotation(),
                                Math::Euler(0.0f, 0.0f, 90.0f * (1.0f - c.progress))),
                    0.0f, 0.05f);
        EXPECT_NEAR(panel.group.Alpha(), c.progress, 1e-3f);
        EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, c.seconds / 0.5, 1e-3);
    }
}

TEST(AnimatorPoseTest, CrossFadesAndLayersBlendAndUnanimatedTargetsStayFree) {
    TestWorld world;
    Panel panel;
    const auto constant = [](const char* name, float alpha, float scale) {
        auto clip = std::make_shared<AnimationClip>(name, 1.0f);
        clip->AddAlphaTrack("", {{0.0f, alpha}})
            .AddTrack("Window", AnimationProperty::LocalScale, {{0.0f, Vec3(scale)}});
        return clip;
    };
    auto pulse = std::make_shared<AnimationClip>("pulse", 1.0f);
    pulse->AddTrack("Window", AnimationProperty::LocalScale, {{0.0f, Vec3(3.0f)}});

    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Close");
    controller->AddState({.name = "Shown", .clip = constant("shown", 1.0f, 1.0f), .loop = true});
    controller->AddState({.name = "Hidden", .clip = constant("hidden", 0.0f, 0.5f), .loop = true});
    controller->AddState({.name = "Free", .loop = true});
    controller->AddAnyStateTransition(
        {.to = "Hidden", .conditions = {AnimatorCondition::If("Close")}, .duration = 0.5f});
    const int overlay = controller->AddLayer("Overlay", 0.0f);
    controller->AddState({.name = "Pulse", .clip = pulse, .loop = true}, overlay);
    Animator& animator = panel.root.AddComponent<Animator>(controller);

    world.Step();
    EXPECT_FLOAT_EQ(panel.group.Alpha(), 1.0f);
    animator.SetTrigger("Close");
    world.Step();
    world.Run(0.25);
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_NEAR(panel.group.Alpha(), 0.5f, 1e-3f);
    ExpectVec3Near(panel.window.LocalScale(), Vec3(0.75f));

    // An overlay at weight one half takes the scale half way to its own.
    world.Run(0.5);
    animator.SetLayerWeight(overlay, 0.5f);
    world.Step();
    EXPECT_NEAR(panel.group.Alpha(), 0.0f, 1e-6f);
    ExpectVec3Near(panel.window.LocalScale(), Vec3(1.75f));

    // A state without a clip does not write: game code owns the values again.
    animator.SetLayerWeight(overlay, 0.0f);
    animator.Play("Free");
    panel.group.SetAlpha(0.3f);
    panel.window.SetLocalScale(2.0f);
    world.Step();
    EXPECT_FLOAT_EQ(panel.group.Alpha(), 0.3f);
    ExpectVec3Near(panel.window.LocalScale(), Vec3(2.0f));
}

TEST(AnimatorPoseTest, ATargetOnlyTheNextStateAnimatesFadesInAndIsFreedAfter) {
    TestWorld world;
    Panel panel;
    auto shown = std::make_shared<AnimationClip>("shown", 1.0f);
    shown->AddAlphaTrack("", {{0.0f, 1.0f}});
    auto grow = std::make_shared<AnimationClip>("grow", 1.0f);
    grow->AddTrack("Window", AnimationProperty::LocalScale, {{0.0f, Vec3(3.0f)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Grow");
    controller->AddState({.name = "Shown", .clip = shown, .loop = true});
    controller->AddState({.name = "Grown", .clip = grow, .loop = true});
    controller->AddState({.name = "Free", .loop = true});
    controller->AddAnyStateTransition(
        {.to = "Grown", .conditions = {AnimatorCondition::If("Grow")}, .duration = 0.5f});
    Animator& animator = panel.root.AddComponent<Animator>(controller);
    world.Step();
    animator.SetTrigger("Grow");
    world.Step();
    world.Run(0.25);
    ASSERT_TRUE(animator.IsInTransition(0));
    // Each frame fades from what is on the node, which the frames before have moved already.
    EXPECT_GT(panel.window.LocalScale().x, 1.0f);
    EXPECT_LT(panel.window.LocalScale().x, 3.0f);

    animator.Play("Free");
    panel.window.SetLocalScale(1.5f);
    world.Step();
    animator.Play("Shown");
    world.Step(2);
    ExpectVec3Near(panel.window.LocalScale(), Vec3(1.5f));
    EXPECT_FLOAT_EQ(panel.group.Alpha(), 1.0f);
}

TEST(AnimatorPoseTest, DisabledAnimatorLeavesThePoseToGameCode) {
    TestWorld world;
    Panel panel;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "Open", .clip = OpenClip()});
    Animator& animator = panel.root.AddComponent<Animator>(controller);
    world.Run(0.25);
    animator.SetEnabled(false);
    panel.group.SetAlpha(1.0f);
    world.Run(0.5);
    EXPECT_FLOAT_EQ(panel.group.Alpha(), 1.0f);
    ExpectVec3Near(panel.window.LocalScale(), Vec3(0.5f));

    animator.SetEnabled(true);
    world.Step();
    EXPECT_NEAR(panel.group.Alpha(), 0.5f + TestWorld::kFrameTime / 0.5f, 1e-3f);
}

TEST(AnimatorPoseTest, TrackOnAMissingChildIsSkippedAndTheRestStillPlays) {
    TestWorld world;
    Panel panel;
    auto clip = std::make_shared<AnimationClip>("open", 1.0f);
    clip->AddTrack("Nowhere/Window", AnimationProperty::LocalScale, {{0.0f, Vec3(5.0f)}})
        .AddAlphaTrack("Window", {{0.0f, 0.2f}})  // the window has no canvas group
        .AddAlphaTrack("", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "Open", .clip = clip});
    panel.root.AddComponent<Animator>(controller);
    world.Run(0.5);
    EXPECT_NEAR(panel.group.Alpha(), 0.5f, 1e-3f);
    ExpectVec3Near(panel.window.LocalScale(), Vec3(1.0f));
}

}  // namespace
}  // namespace engine
