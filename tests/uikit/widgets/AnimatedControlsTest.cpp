#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "testkit/TriggerController.h"
#include "testkit/UiTestSupport.h"
#include "uikit/widgets/AnimatedButton.h"
#include "uikit/widgets/ToggleAnimation.h"

namespace uikit {
namespace {

using engine::Animator;
using engine::Vec2;

constexpr float kClipSeconds = 0.5f;
const Vec2 kCentre{540.0f, 960.0f};

// Animators of buttons and toggles run only while a clip plays.
class AnimatedControlsTest : public engine::uitest::UiTest {
protected:
    Animator& AddAnimator(engine::SceneObject& object, const char* first, const char* second) {
        return object.AddComponent<Animator>(engine::testing::TriggerController(
            {{first, std::string(first) + " Clip", kClipSeconds},
             {second, std::string(second) + " Clip", kClipSeconds}}));
    }
    static std::string StateOf(const Animator& animator) {
        return std::string(animator.GetCurrentStateInfo(0).name);
    }
};

TEST_F(AnimatedControlsTest, ButtonPlaysPressAndReleaseClipsAndClicksAtOnce) {
    engine::Image& image =
        engine::uitest::MakeImage("Button", &engine::uitest::MakeCanvas().GetNode());
    Animator& animator = AddAnimator(image.Object(), "Down", "Up");
    AnimatedButton& button = image.Object().AddComponent<AnimatedButton>();
    button.DownTrigger = "Down";
    button.UpTrigger = "Up";
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    EXPECT_FALSE(animator.Enabled());

    // Held: the press clip plays to its end, then the animator stops on the pressed pose.
    Press(kCentre);
    EXPECT_TRUE(animator.Enabled());
    world.Run(kClipSeconds + 0.1);
    EXPECT_FALSE(animator.Enabled());
    EXPECT_EQ(StateOf(animator), "Down Clip");
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(StateOf(animator), "Up Clip");
    world.Run(kClipSeconds + 0.1);
    EXPECT_FALSE(animator.Enabled());

    // A quick tap: the release cuts the press clip's wait short, and the animator runs on until
    // the release clip has ended.
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);  // the clips do not delay the click
    world.Run(kClipSeconds * 0.6);
    EXPECT_TRUE(animator.Enabled());
    world.Run(kClipSeconds * 0.6);
    EXPECT_FALSE(animator.Enabled());
    EXPECT_EQ(StateOf(animator), "Up Clip");
}

TEST_F(AnimatedControlsTest, ToggleShowsItsStateFromTheStartAndOnEveryChange) {
    engine::SceneObject& object = engine::SceneObject::Create("Sound Toggle");
    Animator& animator = AddAnimator(object, "On", "Off");
    engine::Toggle& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetIsOn(true);
    auto& animation = object.AddComponent<ToggleAnimation>();
    animation.onTrigger = "On";
    animation.offTrigger = "Off";

    world.Step();  // the start step plays the on clip once
    EXPECT_TRUE(animator.Enabled());
    world.Run(kClipSeconds + 0.1);
    EXPECT_FALSE(animator.Enabled());
    EXPECT_EQ(StateOf(animator), "On Clip");

    toggle.SetIsOn(false);
    EXPECT_TRUE(animator.Enabled());
    world.Run(kClipSeconds + 0.1);
    EXPECT_FALSE(animator.Enabled());
    EXPECT_EQ(StateOf(animator), "Off Clip");

    engine::Component::Destroy(&animation);
    world.Step();
    EXPECT_TRUE(toggle.OnValueChanged().Empty());
}

}  // namespace
}  // namespace uikit
