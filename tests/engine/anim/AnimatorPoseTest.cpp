/*
 * Plays clips on a small UI panel and reads the resulting scale, position, rotation and alpha back
 * from the nodes. The tests follow a pose from a single clip through cross-fades and weighted
 * layers to the point where the animator stops writing and game code owns the values again. Most
 * clips use single-key tracks or simple ramps, so the expected values can be worked out by hand.
 * The last test instead compares two animators that receive the same random input, one of them
 * forced to evaluate in full each frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/math/SameBits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// A panel as the UI builds one: a canvas group on the root, the window a child of it.
struct Panel {
    // Members are initialised in the order they are declared, so root must stay first: group and
    // window are built from it. The struct holds references and owns none of the objects.
    SceneObject& root = SceneObject::Create("Panel");
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    Node& window = SceneObject::Create("Window", &root.GetNode()).GetNode();
};

// At progress p the scale and alpha are p, the position offset is -100 * (1 - p) in y and the
// rotation is 90 * (1 - p) degrees about z. The position keys are given last one first, so the
// pose is right only if the track does not depend on the order of its keys.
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
    // The clip lasts 0.5 s, so 0.4 s gives 0.4 / 0.5 = 0.8. At 2 s it has long ended and the pose
    // must stay at 1.
    const PoseCase cases[] = {{0.25, 0.5f}, {0.4, 0.8f}, {2.0, 1.0f}};
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        TestWorld world;
        Panel panel;
        // The window is moved away from the origin before the animator is added, which shows that
        // position keys add to the place where the node stood. At 0.25 s, y is 20 - 50 = -30.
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
        // Unlike the pose, the state's time is not held at the end: after 2 s it reads 2 / 0.5 =
        // 4.
        EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, c.seconds / 0.5, 1e-3);
    }
}

TEST(AnimatorPoseTest, CrossFadesAndLayersBlendAndUnanimatedTargetsStayFree) {
    TestWorld world;
    Panel panel;
    // A single key holds its value for the whole clip, so any change seen on the nodes comes from
    // blending and not from the clip's own motion.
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
    // The overlay starts at weight 0, so the first checks see the base layer alone. Its clip
    // animates the scale and has no alpha track, which lets the later alpha check show that the
    // layer leaves alpha alone.
    const int overlay = controller->AddLayer("Overlay", 0.0f);
    controller->AddState({.name = "Pulse", .clip = pulse, .loop = true}, overlay);
    Animator& animator = panel.root.AddComponent<Animator>(controller);

    world.Step();
    EXPECT_FLOAT_EQ(panel.group.Alpha(), 1.0f);
    animator.SetTrigger("Close");
    world.Step();
    // The step before took the trigger and started the fade; 0.25 s of its 0.5 s is half way.
    // Alpha goes from 1 to 0 and reads 0.5, and the scale goes from 1 to 0.5 and reads 0.75.
    world.Run(0.25);
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_NEAR(panel.group.Alpha(), 0.5f, 1e-3f);
    ExpectVec3Near(panel.window.LocalScale(), Vec3(0.75f));

    // An overlay at weight one half takes the scale half way to its own.
    world.Run(0.5);
    // The fade is over by now, so the base layer gives a scale of 0.5. Half way from there to the
    // overlay's 3 is 0.5 + 0.5 * 2.5 = 1.75.
    animator.SetLayerWeight(overlay, 0.5f);
    world.Step();
    EXPECT_NEAR(panel.group.Alpha(), 0.0f, 1e-6f);
    ExpectVec3Near(panel.window.LocalScale(), Vec3(1.75f));

    // A state without a clip does not write: game code owns the values again.
    animator.SetLayerWeight(overlay, 0.0f);
    // The overlay must be at weight 0 first, or its clip would go on writing the scale. The values
    // are set after Play and before the step, so the step would overwrite them if a clip still
    // wrote.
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
    // The two clips have no target in common: "shown" animates alpha and "grow" the window's
    // scale. During the fade the scale therefore has no value from the state being left.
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
    // Only the bounds are checked. Blending again each frame from a start that has already moved
    // does not give the plain half-way value of 2.
    EXPECT_LT(panel.window.LocalScale().x, 3.0f);

    // Play cuts the running fade short, and "Free" has no clip, so the scale set next belongs to
    // game code.
    animator.Play("Free");
    panel.window.SetLocalScale(1.5f);
    world.Step();
    // "Shown" writes alpha again, but the scale has to stay at 1.5: a target used by an earlier
    // state must not be written once the playing state does not animate it.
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
    // Half the clip has played, so alpha and scale both stand at 0.5 when the animator is
    // disabled.
    world.Run(0.25);
    animator.SetEnabled(false);
    panel.group.SetAlpha(1.0f);
    world.Run(0.5);
    EXPECT_FLOAT_EQ(panel.group.Alpha(), 1.0f);
    // Disabling does not undo the pose: the scale keeps the last value written, while alpha keeps
    // what game code set.
    ExpectVec3Near(panel.window.LocalScale(), Vec3(0.5f));

    animator.SetEnabled(true);
    world.Step();
    // Time stood still while the animator was disabled, so the clip goes on from 0.25 s. One more
    // frame adds kFrameTime / 0.5 to the progress and replaces the alpha of 1 set in between.
    EXPECT_NEAR(panel.group.Alpha(), 0.5f + TestWorld::kFrameTime / 0.5f, 1e-3f);
}

TEST(AnimatorPoseTest, TrackOnAMissingChildIsSkippedAndTheRestStillPlays) {
    TestWorld world;
    Panel panel;
    auto clip = std::make_shared<AnimationClip>("open", 1.0f);
    // The two tracks that cannot be bound come before the good one, so the alpha check would fail
    // if binding stopped at the first miss. A window scale of 5 would mean the first track had
    // landed on the wrong node.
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

// Held last frames over a half-weight layer, cross-fades and game code moving the animated
// nodes at random. Rebinding makes an animator blend its pose in full on its next update, so a
// twin rebound every frame shows, to the bit, what each frame must leave on the nodes.
TEST(AnimatorPoseTest, PosesLeftInPlaceMatchAFullEvaluationWhateverMovesTheirNodes) {
    TestWorld world;
    // The clips are short and do not loop, so their states soon reach the held last frame. "tilt"
    // on the upper layer writes both rotation and scale and so overlaps with each of the other
    // two.
    auto shown = std::make_shared<AnimationClip>("shown", 0.3f);
    shown->AddAlphaTrack("", {{0.0f, 0.2f}, {0.3f, 0.9f}})
        .AddTrack("Window", AnimationProperty::LocalScale,
                  {{0.0f, Vec3(0.5f)}, {0.3f, Vec3(1.25f)}});
    auto spun = std::make_shared<AnimationClip>("spun", 0.2f);
    spun->AddTrack("Window", AnimationProperty::LocalRotation,
                   {{0.0f, Vec3(0.0f)}, {0.2f, Vec3(0.0f, 0.0f, 70.0f)}});
    auto tilt = std::make_shared<AnimationClip>("tilt", 0.1f);
    tilt->AddTrack("Window", AnimationProperty::LocalRotation,
                   {{0.0f, Vec3(10.0f, 0.0f, 0.0f)}, {0.1f, Vec3(20.0f, 0.0f, 5.0f)}})
        .AddTrack("Window", AnimationProperty::LocalScale, {{0.0f, Vec3(2.0f)}});
    auto controller = std::make_shared<AnimatorController>();
    const char* triggers[] = {"Show", "Spin", "Free"};
    for (const char* trigger : triggers) controller->AddTrigger(trigger);
    controller->AddState({.name = "Shown", .clip = shown});
    controller->AddState({.name = "Spun", .clip = spun});
    controller->AddState({.name = "Free"});
    controller->AddAnyStateTransition({.to = "Shown", .conditions = {AnimatorCondition::If("Show")}});
    controller->AddAnyStateTransition(
        {.to = "Spun", .conditions = {AnimatorCondition::If("Spin")}, .duration = 0.15f});
    controller->AddAnyStateTransition({.to = "Free", .conditions = {AnimatorCondition::If("Free")}});
    const int over = controller->AddLayer("Over", 0.5f);
    controller->AddState({.name = "Tilt", .clip = tilt}, over);

    Panel panels[2];
    Animator* animators[2];
    for (int i = 0; i < 2; ++i)
        animators[i] = &panels[i].root.AddComponent<Animator>(controller);
    // The fixed seed repeats the same sequence on each run with the same library, so a frame
    // number from a failure can be reached again.
    std::mt19937 random(20);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int frame = 0; frame < 2000; ++frame) {
        SCOPED_TRACE(frame);
        // Both numbers are drawn before the loop over the panels, so the twins get identical
        // input. Actions 5 to 15 do nothing, which leaves runs of quiet frames in which a pose can
        // come to rest.
        const unsigned action = random() % 16;
        const float value = unit(random);
        for (int i = 0; i < 2; ++i) {
            Panel& panel = panels[i];
            switch (action) {
                case 0:
                    // The factor 2.99 keeps the index within 0 to 2, even for a value of 1.
                    animators[i]->SetTrigger(triggers[static_cast<int>(value * 2.99f)]);
                    break;
                case 1:
                    panel.window.SetLocalScale(Vec3(value, 1.0f, 2.0f));
                    break;
                case 2:
                    panel.window.SetLocalRotation(Math::Euler(0.0f, 90.0f * value, 0.0f));
                    break;
                case 3:
                    panel.group.SetAlpha(value);
                    break;
                case 4:
                    // Draws below 0.3 turn the layer off completely, so the test also covers a
                    // layer that stops and later resumes contributing.
                    animators[i]->SetLayerWeight(over, value < 0.3f ? 0.0f : value);
                    break;
                default:
                    break;
            }
        }
        // Only the second twin is rebound. This has to follow the random action and precede the
        // step, so that the update in this step is the full one.
        animators[1]->Rebind();
        world.Step();
        // Exact bits are compared, since a tolerance would hide a pose that was left in place
        // although its result had changed slightly.
        ASSERT_TRUE(SameBits(panels[0].window.LocalScale(), panels[1].window.LocalScale()));
        ASSERT_TRUE(SameBits(panels[0].window.LocalRotation(), panels[1].window.LocalRotation()));
        ASSERT_TRUE(SameBits(panels[0].group.Alpha(), panels[1].group.Alpha()));
    }
}

}  // namespace
}  // namespace engine
