/*
 * Drives Animator components frame by frame in a simulated world and checks their states, times,
 * callbacks and events. A typical test fills a controller with parameters, states and transitions,
 * attaches an animator to it, changes parameters and then steps the world, because transitions are
 * evaluated during an update and not when a parameter is set. Play is the exception and jumps at
 * once. States that name no length last 1 s, so at normal speed their normalized time equals the
 * seconds played. Table-driven tests create a new world for each case.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/math/SameBits.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;
using Controller = std::shared_ptr<AnimatorController>;

// Looks at layer 0 only. During a cross-fade this is still the state being left, until the fade
// has ended.
std::string CurrentName(const Animator& animator) {
    return std::string(animator.GetCurrentStateInfo(0).name);
}

// The scene object owns the animator, and callers hold just a reference. Each test creates its
// TestWorld before calling this.
Animator& MakeAnimator(const Controller& controller, const char* name = "Hero") {
    return SceneObject::Create(name).AddComponent<Animator>(controller);
}

// ---- normalized time

struct TimingCase {
    const char* label;
    float length;
    bool loop;
    float stateSpeed;
    float animatorSpeed;
    float multiplier;
    double seconds;
    // Normalized time, counted in lengths of the state: seconds * animatorSpeed * stateSpeed *
    // multiplier / length, with a negative multiplier taken as 0. "State speed" gives 2 * 2 / 2 =
    // 2.
    float expected;
};

TEST(AnimatorTest, NormalizedTimeFollowsLengthLoopsAndSpeeds) {
    const TimingCase cases[] = {
        {"looping state after two loops", 1.0f, true, 1.0f, 1.0f, 1.0f, 2.0, 2.0f},
        {"short looping clip", 0.5f, true, 1.0f, 1.0f, 1.0f, 1.0, 2.0f},
        {"non-looping state keeps counting", 1.0f, false, 1.0f, 1.0f, 1.0f, 2.0, 2.0f},
        {"state speed", 2.0f, true, 2.0f, 1.0f, 1.0f, 2.0, 2.0f},
        {"animator speed", 1.0f, true, 1.0f, 0.5f, 1.0f, 2.0, 1.0f},
        {"speed parameter multiplies", 1.0f, true, 1.0f, 1.0f, 1.5f, 2.0, 3.0f},
        {"animator speed 0 freezes", 1.0f, true, 1.0f, 0.0f, 1.0f, 2.0, 0.0f},
        {"state speed 0 freezes", 1.0f, true, 0.0f, 1.0f, 1.0f, 2.0, 0.0f},
        {"negative multiplier counts as 0", 1.0f, true, 1.0f, 1.0f, -1.0f, 2.0, 0.0f},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld world;
        auto controller = std::make_shared<AnimatorController>();
        controller->AddFloat("RunningSpeed", 1.0f);
        ASSERT_TRUE(controller->AddState({.name = "Run",
                                          .length = c.length,
                                          .loop = c.loop,
                                          .speed = c.stateSpeed,
                                          .speedParameter = "RunningSpeed"}));
        Animator& animator = MakeAnimator(controller);
        // Both speeds are set before the first frame, so they hold for the whole run and the
        // expected time is a plain product.
        animator.SetSpeed(c.animatorSpeed);
        animator.SetFloat("RunningSpeed", c.multiplier);
        world.Run(c.seconds);

        const AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
        EXPECT_TRUE(info.IsName("Run"));
        EXPECT_EQ(info.nameHash, Animator::StringToHash("Run"));
        EXPECT_NEAR(info.normalizedTime, c.expected, 1e-4f);
        EXPECT_FLOAT_EQ(info.length, c.length);
        // The info reports the parameter's value as it was set. In the last case that is -1,
        // although time advances as if it were 0.
        EXPECT_FLOAT_EQ(info.speedMultiplier, c.multiplier);
        EXPECT_EQ(info.loop, c.loop);
    }
}

// ---- what stops an animator

struct PauseCase {
    const char* label;
    // Runs after the animator has already played for 0.5 s, so the time to be held is not zero.
    std::function<void(Animator&)> pause;
    bool advances;
};

TEST(AnimatorTest, DisabledFrozenOrPausedAnimatorsHoldTheirTime) {
    const PauseCase cases[] = {
        {"component disabled", [](Animator& a) { a.SetEnabled(false); }, false},
        {"speed 0", [](Animator& a) { a.SetSpeed(0.0f); }, false},
        {"time scale 0", [](Animator&) { Time::SetTimeScale(0.0f); }, false},
        {"time scale 0, unscaled update mode",
         [](Animator& a) {
             // The time scale stays at 0 here as well; the update mode alone makes this animator
             // keep advancing.
             Time::SetTimeScale(0.0f);
             a.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
         },
         true},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld world;
        auto controller = std::make_shared<AnimatorController>();
        controller->AddTrigger("Go");
        controller->AddState({.name = "Idle", .loop = true});
        controller->AddState({.name = "Next", .loop = true});
        controller->AddTransition("Idle",
                                  {.to = "Next", .conditions = {AnimatorCondition::If("Go")}});
        Animator& animator = MakeAnimator(controller);
        world.Run(0.5);
        c.pause(animator);
        world.Run(1.0);
        // 0.5 s were played before the pause, and the 1 s after it counts only for an animator
        // that still advances.
        const float expected = c.advances ? 1.5f : 0.5f;
        EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, expected, 1e-4f);

        // Parameters can still be set; only a disabled animator leaves them unevaluated.
        animator.SetTrigger("Go");
        world.Step();
        const bool disabled = !animator.Enabled();
        // An animator whose time is frozen still evaluates its transitions and takes the trigger.
        // A disabled one stays in "Idle" with the trigger set, which GetBool reports as true.
        EXPECT_EQ(CurrentName(animator), disabled ? "Idle" : "Next");
        EXPECT_EQ(animator.GetBool("Go"), disabled);
        // The system counts enabled animators only, so a disabled one drops out, while a speed or
        // time scale of 0 keeps it in the count.
        EXPECT_EQ(AnimatorSystem::Instance().LiveCount(), disabled ? 0u : 1u);
    }
}

TEST(AnimatorTest, ReactivatedObjectRestartsAtTheDefaultStateAndKeepsParameters) {
    TestWorld world;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("IsRunning");
    controller->AddState({.name = "Idle", .loop = true});
    controller->AddState({.name = "Run", .loop = true});
    controller->AddTransition("Idle",
                              {.to = "Run", .conditions = {AnimatorCondition::If("IsRunning")}});
    Animator& animator = MakeAnimator(controller);
    // Puts the animator in a state other than the default and at a time other than 0, so that a
    // restart can be told from a resume. After the run it stands at 0.5 + 0.5 = 1.
    animator.Play("Run", 0, 0.5f);
    world.Run(0.5);
    animator.Object().SetActive(false);
    animator.SetBool("IsRunning", false);
    animator.Object().SetActive(true);
    world.Step();
    EXPECT_EQ(CurrentName(animator), "Idle");
    // One frame has passed since the restart. A resumed state would still carry the time from
    // before the object was switched off.
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, TestWorld::kFrameTime, 1e-5f);
    EXPECT_FALSE(animator.GetBool("IsRunning"));
}

// ---- transitions

TEST(AnimatorTest, CrossFadeIsInTransitionUntilItsDurationHasPassed) {
    TestWorld world;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("IsRunning");
    controller->AddState({.name = "Idle", .loop = true});
    controller->AddState({.name = "Run", .length = 2.0f, .loop = true});
    controller->AddTransition(
        "Idle",
        {.to = "Run", .conditions = {AnimatorCondition::If("IsRunning")}, .duration = 0.25f});
    Animator& animator = MakeAnimator(controller);
    world.Step();
    EXPECT_FALSE(animator.IsInTransition(0));
    // Outside a transition there is no next state, and the query returns an info with an empty
    // name.
    EXPECT_TRUE(animator.GetNextStateInfo(0).name.empty());

    animator.SetBool("IsRunning", true);
    // This frame takes the transition but does not yet advance the new state, so the 0.2 s run
    // below gives exactly 0.2 / 2 for "Run".
    world.Step();
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(CurrentName(animator), "Idle");
    EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("Run"));
    world.Run(0.2);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_NEAR(animator.GetNextStateInfo(0).normalizedTime, 0.2f / 2.0f, 1e-4f);

    // 0.3 s is past the 0.25 s fade. "Run" becomes the current state and keeps the time it
    // gathered while fading in, 0.3 / 2 = 0.15, and does not start again at 0.
    world.Run(0.1);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(CurrentName(animator), "Run");
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.3f / 2.0f, 1e-4f);
    EXPECT_TRUE(animator.GetNextStateInfo(0).name.empty());
}

TEST(AnimatorTest, TriggerTakesOneTransitionAndIsConsumed) {
    TestWorld world;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Next");
    for (const char* name : {"A", "B", "C"}) controller->AddState({.name = name, .loop = true});
    const auto onNext = [](const char* to, float duration) {
        return AnimatorTransition{
            .to = to, .conditions = {AnimatorCondition::If("Next")}, .duration = duration};
    };
    // The three transitions form a ring on one trigger, so the state reached tells how often the
    // trigger was used. Only the step from "B" to "C" fades.
    controller->AddTransition("A", onNext("B", 0.0f));
    controller->AddTransition("B", onNext("C", 0.5f));
    controller->AddTransition("C", onNext("A", 0.0f));
    Animator& animator = MakeAnimator(controller);

    animator.SetTrigger("Next");
    world.Step(3);
    EXPECT_EQ(CurrentName(animator), "B");
    // GetBool reads a trigger as true while it is waiting, so false means the transition from "A"
    // to "B" has used it up.
    EXPECT_FALSE(animator.GetBool("Next"));

    // A reset trigger takes nothing.
    animator.SetTrigger("Next");
    animator.ResetTrigger("Next");
    world.Step();
    EXPECT_EQ(CurrentName(animator), "B");

    // A trigger set during a cross-fade waits for it to end, then fires once.
    animator.SetTrigger("Next");
    world.Step();
    ASSERT_TRUE(animator.IsInTransition(0));
    animator.SetTrigger("Next");
    // The run covers the rest of the 0.5 s fade, after which "C" uses the waiting trigger to reach
    // "A". If it had been lost, the animator would stop at "C"; if it fired twice, it would go on
    // to "B".
    world.Run(0.6);
    EXPECT_EQ(CurrentName(animator), "A");
    EXPECT_FALSE(animator.GetBool("Next"));
}

TEST(AnimatorTest, ALayerThatStoodStillTakesATransitionTheFrameAfterAParameterChanges) {
    // Every kind of parameter, each set first to a value that changes nothing (the same one,
    // or another that still fails the condition) while the layer stands in "Wait".
    struct Case {
        const char* label;
        // Must leave the layer in "Wait". The int case really changes the value to 1, which still
        // fails the test for 3, and the float case sets 0.05, below the limit of 0.1.
        std::function<void(Animator&)> noChange;
        std::function<void(Animator&)> change;
    };
    const Case cases[] = {
        {"bool", [](Animator& a) { a.SetBool("Open", false); },
         [](Animator& a) { a.SetBool("Open", true); }},
        {"int", [](Animator& a) { a.SetInteger("Count", 1); },
         [](Animator& a) { a.SetInteger("Count", 3); }},
        {"float", [](Animator& a) { a.SetFloat("Speed", 0.05f); },
         [](Animator& a) { a.SetFloat("Speed", 0.5f); }},
        {"trigger", [](Animator& a) { a.ResetTrigger("Go"); },
         [](Animator& a) { a.SetTrigger("Go"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld world;
        auto controller = std::make_shared<AnimatorController>();
        controller->AddBool("Open");
        controller->AddInt("Count");
        controller->AddFloat("Speed", 0.0f);
        controller->AddTrigger("Go");
        controller->AddState({.name = "Wait", .loop = true});
        controller->AddState({.name = "Done", .loop = true});
        for (const AnimatorCondition& condition :
             {AnimatorCondition::If("Open"), AnimatorCondition::Equals("Count", 3),
              AnimatorCondition::Greater("Speed", 0.1f), AnimatorCondition::If("Go")}) {
            // Each condition gets its own transition, so any one of the four parameters can lead
            // to "Done" by itself.
            controller->AddTransition("Wait", {.to = "Done", .conditions = {condition}});
        }
        Animator& animator = MakeAnimator(controller);
        // Ten frames without a change let the layer come to a standstill before the parameter is
        // touched, and again after the change that has no effect.
        world.Step(10);
        c.noChange(animator);
        world.Step(10);
        EXPECT_EQ(CurrentName(animator), "Wait");
        c.change(animator);
        // A single frame must be enough; an animator that noticed the change later would still be
        // in "Wait".
        world.Step();
        EXPECT_EQ(CurrentName(animator), "Done");
    }
}

// Layers that stand still take a short way through a frame. A twin whose unused parameter
// changes every frame never stands still, so it takes the full way each time: both must keep
// the same states and, to the bit, the same times and poses through random play.
TEST(AnimatorTest, LayersStandingStillKeepTheTimesAndPosesOfTheFullUpdate) {
    TestWorld world;
    auto walk = std::make_shared<AnimationClip>("walk", 0.8f);
    walk->AddTrack("", AnimationProperty::LocalScale,
                   {{0.0f, Vec3(1.0f)}, {0.4f, Vec3(1.2f)}, {0.8f, Vec3(1.0f)}});
    auto wave = std::make_shared<AnimationClip>("wave", 0.3f);
    wave->AddTrack("", AnimationProperty::LocalRotation,
                   {{0.0f, Vec3(0.0f)}, {0.3f, Vec3(0.0f, 0.0f, 40.0f)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Walking");
    controller->AddFloat("Pace", 1.0f);
    controller->AddTrigger("Wave");
    // No condition and no speed uses this parameter, so changing it affects neither the state nor
    // the time of the animator.
    controller->AddFloat("Nudge");
    // "Idle" does not loop and has no clip, while "Walk" loops with a clip and a variable speed,
    // so the base layer meets quite different ways of standing still.
    controller->AddState({.name = "Idle", .length = 0.7f});
    controller->AddState({.name = "Walk", .clip = walk, .loop = true, .speedParameter = "Pace"});
    controller->AddTransition(
        "Idle", {.to = "Walk", .conditions = {AnimatorCondition::If("Walking")}, .duration = 0.2f});
    controller->AddTransition("Walk",
                              {.to = "Idle", .conditions = {AnimatorCondition::IfNot("Walking")}});
    const int arms = controller->AddLayer("Arms", 0.7f);
    controller->AddState({.name = "Rest", .loop = true}, arms);
    controller->AddState({.name = "Waving", .clip = wave}, arms);
    controller->AddState({.name = "Done"}, arms);
    controller->AddAnyStateTransition(
        {.to = "Waving", .conditions = {AnimatorCondition::If("Wave")}}, arms);
    // The exit time is two lengths of a 0.3 s clip that does not loop, so it falls at 0.6 s, when
    // the last frame has been held for a while. A layer at rest must still notice it.
    controller->AddTransition("Waving", {.to = "Done", .exitTime = 2.0f},
                              arms);
    // The order matters: the first two states are in layer 0 and the others in the arms layer,
    // which the Play action below derives from the index.
    const char* states[] = {"Idle", "Walk", "Rest", "Waving", "Done"};

    Animator* twins[] = {&MakeAnimator(controller, "Short"), &MakeAnimator(controller, "Full")};
    std::mt19937 random(20);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int frame = 0; frame < 3000; ++frame) {
        SCOPED_TRACE(frame);
        // Only five of the 24 actions do anything, so there are many quiet frames in which the
        // first twin can take the short way. Action and value are drawn once and given to both
        // twins.
        const unsigned action = random() % 24;
        const float value = unit(random);
        for (Animator* animator : twins) {
            switch (action) {
                case 0:
                    animator->SetBool("Walking", value < 0.5f);
                    break;
                case 1:
                    animator->SetFloat("Pace", 0.5f + value);
                    break;
                case 2:
                    animator->SetTrigger("Wave");
                    break;
                case 3:
                    // Half the draws give exactly the normal speed, and the others a speed between
                    // 1 and 2.
                    animator->SetSpeed(value < 0.5f ? 1.0f : 2.0f * value);
                    break;
                case 4: {
                    // The factor 4.99 keeps the index within 0 to 4, even for a value of 1. The
                    // same value also serves as the normalized time at which the state starts.
                    const int state = static_cast<int>(value * 4.99f);
                    animator->Play(states[state], state < 2 ? 0 : arms, value);
                    break;
                }
                default:
                    break;
            }
        }
        // The frame number never repeats, so this twin sees a new value each frame. It has to be
        // set before the step to count for it.
        twins[1]->SetFloat("Nudge", static_cast<float>(frame));
        world.Step();
        for (int layer = 0; layer < 2; ++layer) {
            // The next state is compared along with the current one, so a cross-fade that starts
            // or ends in a different frame shows up at once.
            for (const auto info : {&Animator::GetCurrentStateInfo, &Animator::GetNextStateInfo}) {
                const AnimatorStateInfo a = (twins[0]->*info)(layer);
                const AnimatorStateInfo b = (twins[1]->*info)(layer);
                ASSERT_EQ(a.nameHash, b.nameHash);
                ASSERT_TRUE(SameBits(a.normalizedTime, b.normalizedTime));
            }
        }
        const Node& a = twins[0]->GetNode();
        const Node& b = twins[1]->GetNode();
        ASSERT_TRUE(SameBits(a.LocalScale(), b.LocalScale()));
        ASSERT_TRUE(SameBits(a.LocalRotation(), b.LocalRotation()));
    }
}

struct ExitTimeCase {
    const char* label;
    bool loop;
    // In lengths of the source state. That state lasts 1 s, so the number can be read as seconds
    // too.
    float exitTime;
    std::optional<double> conditionAt;  // seconds; none: no condition
    double stillBefore;                 // the source state still plays here (>= conditionAt)
    double takenBy;                     // and the destination plays here
};

TEST(AnimatorTest, ExitTimeTransitionsWaitForTheExitTime) {
    // A looping state that gets its condition at 0.6 has missed the exit point at 0.5 and waits
    // for 1.5. One that does not loop has passed the point for good and leaves as soon as the
    // condition holds. An exit time of 2 means two full loops, not a point in each loop.
    const ExitTimeCase cases[] = {
        {"no condition", false, 0.75f, std::nullopt, 0.7, 0.8},
        {"condition after the exit time, not looping", false, 0.5f, 0.6, 0.6, 0.65},
        {"condition after the exit time, looping: next loop", true, 0.5f, 0.6, 1.45, 1.55},
        {"condition before the exit time", true, 0.5f, 0.2, 0.45, 0.55},
        {"exit time past one loop", true, 2.0f, std::nullopt, 1.95, 2.05},
    };
    for (const ExitTimeCase& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld world;
        auto controller = std::make_shared<AnimatorController>();
        controller->AddBool("Done");
        controller->AddState({.name = "Source", .loop = c.loop});
        controller->AddState({.name = "Destination", .loop = true});
        AnimatorTransition transition{.to = "Destination", .exitTime = c.exitTime};
        // Without a condition the exit time alone has to trigger the transition.
        if (c.conditionAt)
            transition.conditions.push_back(AnimatorCondition::If("Done"));
        ASSERT_TRUE(controller->AddTransition("Source", transition));
        Animator& animator = MakeAnimator(controller);

        double now = 0.0;
        // Turns points in time into the spans that Run takes, so the times must not decrease.
        // Where stillBefore equals conditionAt the span is zero, and the state is read before time
        // has moved on with the flag set.
        const auto runTo = [&](double t) {
            world.Run(t - now);
            now = t;
        };
        if (c.conditionAt) {
            runTo(*c.conditionAt);
            animator.SetBool("Done", true);
        }
        runTo(c.stillBefore);
        EXPECT_EQ(CurrentName(animator), "Source");
        runTo(c.takenBy);
        EXPECT_EQ(CurrentName(animator), "Destination");
    }
}

// ---- behaviours

class Recorder : public StateBehaviour {
public:
    // All recorders write to the same list, so its order shows how the calls of different states
    // and animators follow one another.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override { Log(a, "enter", s); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override {
        Log(a, "update", s);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override { Log(a, "exit", s); }

private:
    // An entry reads like "Hero enter A #1": animator, callback, state and the running number of
    // the call on this instance.
    void Log(const Animator& animator, const char* what, const AnimatorStateInfo& state) {
        log_.push_back(animator.Name() + " " + what + " " + std::string(state.name) + " #" +
                       std::to_string(++calls_));
    }
    std::vector<std::string>& log_;
    int calls_ = 0;  // per instance: two animators never share a count
};

TEST(AnimatorTest, BehavioursAreEnteredUpdatedAndExitedInOrderPerAnimator) {
    TestWorld world;
    std::vector<std::string> log;
    int made = 0;
    // Counts how many behaviours are made. Both states use the same factory, yet each call must
    // return an instance of its own.
    const StateBehaviourFactory recorder = [&]() -> std::unique_ptr<StateBehaviour> {
        ++made;
        return std::make_unique<Recorder>(log);
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Go");
    controller->AddState({.name = "A", .loop = true, .behaviours = {recorder}});
    controller->AddState({.name = "B", .loop = true, .behaviours = {recorder}});
    // Two frames of fade: it starts in one frame and ends two frames later.
    controller->AddTransition(
        "A", {.to = "B", .conditions = {AnimatorCondition::If("Go")}, .duration = 0.025f});
    Animator& hero = MakeAnimator(controller, "Hero");
    MakeAnimator(controller, "Twin").SetEnabled(false);
    // Two animators with two states each make four behaviours. They exist before the first frame,
    // even for the twin, which is disabled and so never appears in the log.
    EXPECT_EQ(made, 4);

    world.Step();
    hero.SetTrigger("Go");
    // The first of these frames starts the fade, the second is in the middle of it and the third
    // ends it.
    world.Step(3);
    hero.Play("A");
    world.Step();
    // A state that comes in is entered before the old one gets its update, and during the fade the
    // old state is updated first. In the frame that ends the fade the old state gets its exit and
    // no update. The numbers show that instances survive being left: the recorder of "A" exits
    // with #5 and is entered again with #6.
    const std::vector<std::string> expected = {
        "Hero enter A #1",  "Hero update A #2",                      // first frame
        "Hero enter B #1",  "Hero update A #3", "Hero update B #2",  // fade starts
        "Hero update A #4", "Hero update B #3",                      // fading
        "Hero exit A #5",   "Hero update B #4",                      // fade ends
        "Hero exit B #5",   "Hero enter A #6",                       // Play
        "Hero update A #7",
    };
    EXPECT_EQ(log, expected);
}

TEST(AnimatorTest, PlayJumpsAtOnceAndRejectsUnknownStates) {
    TestWorld world;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "Idle", .loop = true});
    controller->AddState({.name = "Wave", .length = 2.0f});
    Animator& animator = MakeAnimator(controller);
    world.Step();
    // There is no step between Play and the checks, so the new state and its start time must be
    // visible at once.
    EXPECT_TRUE(animator.Play("Wave", 0, 0.25f));
    EXPECT_EQ(CurrentName(animator), "Wave");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.25f);
    // An unknown state and a layer that does not exist are both refused, and the state playing
    // before stays in place.
    EXPECT_FALSE(animator.Play("Dance"));
    EXPECT_FALSE(animator.Play("Idle", 3));
    EXPECT_EQ(CurrentName(animator), "Wave");
    // Asking about a missing layer gives an info with an empty name, just as a missing next state
    // does.
    EXPECT_TRUE(animator.GetCurrentStateInfo(3).name.empty());
}

// ---- clip events

TEST(AnimatorTest, ClipEventsFireOncePerLoopInTimelineOrder) {
    TestWorld world;
    auto run = std::make_shared<AnimationClip>("run", 1.0f);
    run->AddEvent("foot step left", 0.25f).AddEvent("foot step right", 0.75f);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "Run", .clip = run, .loop = true});
    Animator& animator = MakeAnimator(controller);
    std::vector<std::string> heard;
    animator.OnAnimationEvent().Add([&](const AnimationEventInfo& event) {
        EXPECT_TRUE(event.state.IsName("Run"));
        EXPECT_EQ(event.layer, 0);
        // The event carries its place within the clip, not the time of the state. In the second
        // loop the left step still reports 0.25, although the state has reached 1.25 by then.
        EXPECT_FLOAT_EQ(event.normalizedTime, event.name == "foot step left" ? 0.25f : 0.75f);
        heard.push_back(std::string(event.name));
    });
    world.Run(2.0);
    const std::vector<std::string> expected = {"foot step left", "foot step right",
                                               "foot step left", "foot step right"};
    EXPECT_EQ(heard, expected);

    // A frame that skips whole loops fires each event once.
    heard.clear();
    // Calls the update directly with 5 s, which is five loops of the 1 s clip in one go. Two
    // events are heard and not ten.
    animator.Update(5.0f);
    EXPECT_EQ(heard.size(), 2u);
}

// ---- bad input

TEST(AnimatorTest, UnknownOrMistypedParametersChangeNothing) {
    TestWorld world;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("RunningSpeed", 1.0f);
    controller->AddBool("IsRunning");
    controller->AddState({.name = "Idle"});
    Animator& animator = MakeAnimator(controller);
    // The four calls cover an unknown name, a bool written to a float, a trigger set on a bool and
    // a float written to a bool by hash. The setters return nothing to check, so the values are
    // read back.
    animator.SetFloat("Missing", 3.0f);
    animator.SetBool("RunningSpeed", true);
    animator.SetTrigger("IsRunning");
    animator.SetFloat(Animator::StringToHash("IsRunning"), 2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("RunningSpeed"), 1.0f);
    EXPECT_FALSE(animator.GetBool("IsRunning"));
    // Reading an unknown parameter gives 0, even after an attempt to set it.
    EXPECT_FLOAT_EQ(animator.GetFloat("Missing"), 0.0f);

    // A valid write by hash shows that the refusal above came from the type, and that hash and
    // name reach the same parameter.
    animator.SetFloat(Animator::StringToHash("RunningSpeed"), 2.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("RunningSpeed"), 2.5f);
}

}  // namespace
}  // namespace engine
