/*
 * Builds controllers entry by entry and checks which entries are refused and how names turn into
 * indexes. The rejection test applies one bad entry at a time to a fresh controller and then looks
 * for traces of it. The other test adds two states with clips to the same base and checks that
 * transitions, parameters and track targets point at the right places.
 */
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"

namespace engine {
namespace {

// A controller with states "A" and "B" in layer 0, a float "F", a bool "B" and a trigger "T".
AnimatorController Base() {
    // The tests depend on these counts and this order: four parameters, with "I" last at index 3,
    // and two states, with "A" at index 0. "B" names both a bool and a state, which do not clash.
    AnimatorController controller("Test");
    controller.AddFloat("F");
    controller.AddBool("B");
    controller.AddTrigger("T");
    controller.AddInt("I");
    controller.AddState({.name = "A"});
    controller.AddState({.name = "B"});
    return controller;
}

AnimatorTransition To(const char* to, AnimatorCondition condition) {
    return {.to = to, .conditions = {std::move(condition)}};
}

// One call that must be refused; add passes on the controller's own answer, so false is the
// expected result.
struct RejectCase {
    const char* label;
    std::function<bool(AnimatorController&)> add;
};

TEST(AnimatorControllerTest, RejectsEntriesThatCannotWork) {
    using C = AnimatorCondition;
    // Each case breaks one rule and keeps the rest of the entry valid. "Equals on a float", for
    // example, names existing states and an existing parameter, so the kind of comparison is all
    // that is left to refuse.
    const RejectCase cases[] = {
        {"duplicate parameter", [](auto& c) { return c.AddBool("F"); }},
        {"unnamed parameter", [](auto& c) { return c.AddTrigger(""); }},
        {"duplicate state", [](auto& c) { return c.AddState({.name = "A"}); }},
        {"state in a missing layer", [](auto& c) { return c.AddState({.name = "C"}, 1); }},
        {"speed parameter not a float",
         [](auto& c) { return c.AddState({.name = "C", .speedParameter = "B"}); }},
        {"unknown speed parameter",
         [](auto& c) { return c.AddState({.name = "C", .speedParameter = "Nope"}); }},
        {"unknown source", [](auto& c) { return c.AddTransition("Z", To("B", C::If("T"))); }},
        {"unknown destination", [](auto& c) { return c.AddTransition("A", To("Z", C::If("T"))); }},
        {"unknown parameter", [](auto& c) { return c.AddTransition("A", To("B", C::If("Z"))); }},
        {"IfNot on a trigger",
         [](auto& c) { return c.AddTransition("A", To("B", C::IfNot("T"))); }},
        {"Greater on a bool",
         [](auto& c) { return c.AddTransition("A", To("B", C::Greater("B", 0))); }},
        {"Equals on a float",
         [](auto& c) { return c.AddTransition("A", To("B", C::Equals("F", 1))); }},
        {"neither condition nor exit time",
         [](auto& c) { return c.AddAnyStateTransition({.to = "B"}); }},
        {"negative duration",
         [](auto& c) {
             // The exit time is there so that the transition is not refused for having neither
             // condition nor exit time; the negative duration remains as the cause.
             return c.AddTransition("A", {.to = "B", .exitTime = 1.0f, .duration = -1.0f});
         }},
        {"unknown default state", [](auto& c) { return c.SetDefaultState("Z"); }},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.label);
        AnimatorController controller = Base();
        EXPECT_FALSE(c.add(controller));
        // A refused entry must leave nothing behind. states[0] is "A", the source of the
        // transition cases that name a known source, and 2 and 4 are the counts Base starts with.
        EXPECT_TRUE(controller.GetLayer(0).states[0].transitions.empty());
        EXPECT_TRUE(controller.GetLayer(0).anyStateTransitions.empty());
        EXPECT_EQ(controller.GetLayer(0).states.size(), 2u);
        EXPECT_EQ(controller.Parameters().size(), 4u);
    }
}

TEST(AnimatorControllerTest, ResolvesNamesAndSharesTargetsBetweenClips) {
    AnimatorController controller = Base();
    auto open = std::make_shared<AnimationClip>("open", 1.0f);
    // The scale track comes first in both clips, so index 0 of trackTargets means the same
    // property of "Window" in each state.
    open->AddTrack("Window", AnimationProperty::LocalScale, {{0.0f, Vec3(1.0f)}})
        .AddAlphaTrack("", {{0.0f, 1.0f}});
    auto close = std::make_shared<AnimationClip>("close", 2.0f);
    close->AddTrack("Window", AnimationProperty::LocalScale, {{0.0f, Vec3(0.0f)}});
    ASSERT_TRUE(controller.AddState({.name = "Open", .clip = open}));
    // The length of 9 competes with the 2 s clip on purpose, to show that the clip's length wins.
    ASSERT_TRUE(controller.AddState({.name = "Close", .clip = close, .length = 9.0f}));
    ASSERT_TRUE(controller.SetDefaultState("Open"));
    ASSERT_TRUE(controller.AddTransition(
        "Open", {.to = "Close", .conditions = {AnimatorCondition::Greater("I", 2)}}));

    const auto& layer = controller.GetLayer(0);
    const int openIndex = controller.FindState(0, Animator::StringToHash("Open"));
    const int closeIndex = controller.FindState(0, Animator::StringToHash("Close"));
    EXPECT_EQ(layer.defaultState, openIndex);
    EXPECT_EQ(layer.states[static_cast<size_t>(openIndex)].transitions[0].to, closeIndex);
    EXPECT_FLOAT_EQ(layer.states[static_cast<size_t>(closeIndex)].length, 2.0f);  // the clip's
    // Three tracks need two targets: the scale of "Window", which both clips share, and the alpha
    // at the root path.
    ASSERT_EQ(controller.Targets().size(), 2u);
    EXPECT_EQ(layer.states[static_cast<size_t>(openIndex)].trackTargets[0],
              layer.states[static_cast<size_t>(closeIndex)].trackTargets[0]);
    EXPECT_EQ(controller.FindParameter(Animator::StringToHash("I")), 3);
}

}  // namespace
}  // namespace engine
