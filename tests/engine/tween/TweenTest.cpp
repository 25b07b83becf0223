/*
 * Runs animations in a simulated world at 60 frames a second and checks the values they write,
 * when they end and whether their completion callback runs. Most tests start a tween on a node,
 * advance the world by seconds or frames, then read the node back and ask the handle whether the
 * animation is still active. Values on the way are compared within a tolerance, end values
 * exactly. Several tests depend on whole frame counts, so a change to a duration usually means
 * working out the expected numbers again.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// For values read in mid-flight, where frame times add up with rounding; end values are compared
// with EXPECT_EQ instead.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are built in the order they are declared, so the world must stay first: the scene
// objects below are created in it. The body is a child of the parent, which lets a test move the
// parent and tell local from world position.
class TweenTest : public ::testing::Test {
protected:
    TestWorld world;
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& body = SceneObject::Create("body", &parent.GetNode());
    Node& node = body.GetNode();
    int completions = 0;

    // The callback holds a pointer to the fixture, so it counts into whichever test is running;
    // tests with several cases reset the counter themselves.
    std::function<void()> CountCompletion() {
        return [this] { ++completions; };
    }
    // Steps frame by frame until the animation ends; the number of frames it took.
    int RunUntilEnd(TweenHandle tween, const std::function<void()>& eachFrame = {}) {
        // The cap turns an animation that never ends into a wrong frame count instead of a hang.
        // The callback runs after the step, so it also sees the frame in which the animation ends.
        int frames = 0;
        while (Tween::IsActive(tween) && frames < 10000) {
            world.Step();
            ++frames;
            if (eachFrame)
                eachFrame();
        }
        return frames;
    }
};

// Everything an animation can drive, through one table: start value, halfway, end.
struct Channel {
    const char* name;
    std::function<TweenHandle(SceneObject&, float&)> start;
    // Reads any channel as a Vec3 so that one table fits all; single numbers are spread over the
    // three axes, as in Vec3(0.5f) for alpha.
    std::function<Vec3(SceneObject&, const float&)> read;
    Vec3 halfway;
    Vec3 end;
};

TEST_F(TweenTest, EveryPropertyRunsFromItsCurrentValueToItsEnd) {
    // Moves the parent so that world and local position differ. A child at local zero starts at
    // world (10, 0, 0), so halfway to (20, 4, 0) is (15, 2, 0); starting from the local position
    // would give (10, 2, 0).
    parent.GetNode().SetLocalPosition(Vec3(10, 0, 0));
    const std::vector<Channel> channels = {
        {"uniform scale", [](SceneObject& o, float&) { return Tween::Scale(o.GetNode(), 3.0f, 1); },
         [](SceneObject& o, const float&) { return o.GetNode().LocalScale(); }, Vec3(2), Vec3(3)},
        {"scale per axis",
         [](SceneObject& o, float&) { return Tween::Scale(o.GetNode(), Vec3(2, 3, 4), 1); },
         [](SceneObject& o, const float&) { return o.GetNode().LocalScale(); }, Vec3(1.5f, 2, 2.5f),
         Vec3(2, 3, 4)},
        {"world position under a moved parent",
         [](SceneObject& o, float&) { return Tween::Move(o.GetNode(), Vec3(20, 4, 0), 1); },
         [](SceneObject& o, const float&) { return o.GetNode().Position(); }, Vec3(15, 2, 0),
         Vec3(20, 4, 0)},
        {"local position",
         [](SceneObject& o, float&) { return Tween::LocalMove(o.GetNode(), Vec3(2, 4, 6), 1); },
         [](SceneObject& o, const float&) { return o.GetNode().LocalPosition(); }, Vec3(1, 2, 3),
         Vec3(2, 4, 6)},
        {"local x", [](SceneObject& o, float&) { return Tween::LocalMoveX(o.GetNode(), 4, 1); },
         [](SceneObject& o, const float&) { return o.GetNode().LocalPosition(); }, Vec3(2, 0, 0),
         Vec3(4, 0, 0)},
        {"local y", [](SceneObject& o, float&) { return Tween::LocalMoveY(o.GetNode(), 4, 1); },
         [](SceneObject& o, const float&) { return o.GetNode().LocalPosition(); }, Vec3(0, 2, 0),
         Vec3(0, 4, 0)},
        {"local z", [](SceneObject& o, float&) { return Tween::LocalMoveZ(o.GetNode(), 4, 1); },
         [](SceneObject& o, const float&) { return o.GetNode().LocalPosition(); }, Vec3(0, 0, 2),
         Vec3(0, 0, 4)},
        {"canvas group alpha",
         [](SceneObject& o, float&) { return Tween::Fade(o.AddComponent<CanvasGroup>(), 0.0f, 1); },
         [](SceneObject& o, const float&) { return Vec3(o.GetComponent<CanvasGroup>()->Alpha()); },
         Vec3(0.5f), Vec3(0.0f)},
        {"plain float",
         [](SceneObject&, float& value) {
             // The start value has to be set before the tween is made, and 10 rather than 0 shows
             // that the tween reads it: halfway to 20 is then 15, not 10.
             value = 10.0f;
             return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 20, 1);
         },
         [](SceneObject&, const float& value) { return Vec3(value); }, Vec3(15), Vec3(20)},
    };
    for (const Channel& channel : channels) {
        SCOPED_TRACE(channel.name);
        SceneObject& object = SceneObject::Create(channel.name, &parent.GetNode());
        // The plain float tween keeps a reference to this local, so the animation must be over
        // before the loop body ends; the last check of the pass confirms that it is.
        float value = 0.0f;
        const TweenHandle tween = channel.start(object, value).SetEase(Ease::Linear);
        world.Run(0.5);
        ExpectNear(channel.read(object, value), channel.halfway);
        EXPECT_TRUE(Tween::IsActive(tween));
        world.Run(0.5);
        EXPECT_EQ(channel.read(object, value), channel.end);  // exactly
        EXPECT_FALSE(Tween::IsActive(tween));
    }
}

TEST_F(TweenTest, OneAxisLeavesTheOtherAxesToOtherWriters) {
    node.SetLocalPosition(Vec3(1, 2, 3));
    Tween::LocalMoveY(node, 6.0f, 1.0f).SetEase(Ease::Linear);
    Tween::LocalMoveZ(node, 9.0f, 1.0f).SetEase(Ease::Linear);
    world.Run(0.5);
    // Writes x between frames and leaves y and z as they stand. If a one-axis tween wrote the
    // whole position, it would put x back to 1 and the 7 would be lost.
    node.SetLocalPosition(Vec3(7, node.LocalPosition().y, node.LocalPosition().z));
    world.Run(0.5);
    EXPECT_EQ(node.LocalPosition(), Vec3(7, 6, 9));
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    Tween::LocalMoveX(node, 1.0f, 1.0f);
    world.Run(0.25);
    // OutQuad at a quarter of the time is 1 - 0.75 * 0.75 = 0.4375; a linear default would give
    // 0.25.
    EXPECT_NEAR(node.LocalPosition().x, 0.4375f, kTolerance);
}

// The pop of a text readout: out to 1.2 and back, 0.12 s in all.
TEST_F(TweenTest, YoyoPopPlayedTwiceReturnsExactlyToItsStartScale) {
    node.SetLocalScale(0.7f);
    const TweenHandle pop =
        Tween::Scale(node, 1.2f, 0.06f).SetLoops(2, LoopType::Yoyo).OnComplete(CountCompletion());
    float peak = 0.0f;
    const int frames = RunUntilEnd(pop, [&] { peak = std::max(peak, node.LocalScale().x); });
    EXPECT_EQ(frames, 8);  // 0.12 s at 60 frames a second, from the frame after the call
    // The turn at 0.06 s falls between frames 3 and 4, so the full 1.2 need not be seen. Frame 3,
    // at 0.05 s, is 5/6 through the pass: 0.7 + 0.5 * (1 - 1/36) is about 1.186.
    EXPECT_GT(peak, 1.15f);
    EXPECT_EQ(node.LocalScale(), Vec3(0.7f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsPlayTheirPasses) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float at50ms;   // first pass, halfway
        float at133ms;  // a third into the second pass
        float at233ms;  // a third into the third pass, if any
        bool activeAfterASecond;
        // Compared only for cases that have ended. The endless one stands on the border between
        // two passes after 60 frames, where rounding could give either end.
        float afterASecond;
    };
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, 0.5f, 1.0f / 3, 1.0f, false, 1.0f},
        {"yoyo twice", 2, LoopType::Yoyo, 0.5f, 2.0f / 3, 0.0f, false, 0.0f},
        {"yoyo three times", 3, LoopType::Yoyo, 0.5f, 2.0f / 3, 1.0f / 3, false, 1.0f},
        {"restart forever", -1, LoopType::Restart, 0.5f, 1.0f / 3, 1.0f / 3, true, 0.0f},
        {"zero counts as one", 0, LoopType::Yoyo, 0.5f, 1.0f, 1.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        const TweenHandle tween =
            Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
                .SetEase(Ease::Linear)
                .SetLoops(c.loops, c.type);
        // A pass of 0.1 s is 6 frames, so 3 frames reach the middle of the first. The steps below
        // add up to frames 8, 14 and 60: two frames into the second pass, two into the third, and
        // one second.
        world.Step(3);
        EXPECT_NEAR(value, c.at50ms, 1e-3f);
        world.Step(5);
        EXPECT_NEAR(value, c.at133ms, 1e-3f);
        world.Step(6);
        EXPECT_NEAR(value, c.at233ms, 1e-3f);
        world.Step(46);
        EXPECT_EQ(Tween::IsActive(tween), c.activeAfterASecond);
        if (!c.activeAfterASecond) {
            EXPECT_EQ(value, c.afterASecond);
        }
        // Ends the endless case before the local value, which its lambdas hold by reference, goes
        // out of scope.
        Tween::Kill(tween);
    }
}

// A readout set twice 0.03 s apart: the first pop is rewound and killed, the second plays whole.
TEST_F(TweenTest, RewindThenKillRestoresTheStartValueWithoutCompletion) {
    node.SetLocalScale(0.7f);
    const TweenHandle first =
        Tween::Scale(node, 1.2f, 0.06f).SetLoops(2, LoopType::Yoyo).OnComplete(CountCompletion());
    world.Run(0.03);
    // Makes sure the scale has really moved; otherwise the check after the rewind would pass
    // without the rewind doing anything.
    ASSERT_GT(node.LocalScale().x, 0.8f);
    Tween::Rewind(first);
    EXPECT_EQ(node.LocalScale(), Vec3(0.7f));
    Tween::Kill(first);
    EXPECT_FALSE(Tween::IsActive(first));

    // Takes its start from the current scale. Had the first pop been killed without the rewind,
    // this one would begin above 0.8 and return there instead of to 0.7.
    const TweenHandle second = Tween::Scale(node, 1.2f, 0.06f).SetLoops(2, LoopType::Yoyo);
    RunUntilEnd(second);
    // Leaves time for the killed pop to write or complete, should it still be alive. The second
    // pop has no callback, so a count above zero could come only from the first.
    world.Run(0.5);
    EXPECT_EQ(node.LocalScale(), Vec3(0.7f));
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, RewoundAnimationWaitsPausedAndPlaysAgainFromItsStart) {
    node.SetLocalScale(1.0f);
    const TweenHandle tween =
        Tween::Scale(node, 2.0f, 0.5f).SetDelay(0.25f).OnComplete(CountCompletion());
    // Past the 0.25 s delay and halfway through the animation, so the rewind has both a changed
    // scale and a used-up delay to restore.
    world.Run(0.5);
    Tween::Rewind(tween);
    // Long enough for the delay and the whole animation together, 0.75 s, so the unchanged scale
    // shows that a rewound animation does not play by itself.
    world.Run(2.0);
    EXPECT_EQ(node.LocalScale(), Vec3(1.0f));
    EXPECT_TRUE(Tween::IsActive(tween));
    Tween::Play(tween);
    world.Run(0.25);
    EXPECT_EQ(node.LocalScale(), Vec3(1.0f));  // its delay runs again
    world.Run(0.5);
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float delay;
        float end;
    };
    // The end value follows from the passes: an odd count or a single pass stops at 1.2, while two
    // yoyo passes come back to 0.7. An endless yoyo has no last pass and is taken to the forward
    // end.
    const Case cases[] = {
        {"running", 1, LoopType::Restart, 0.0f, 1.2f},
        {"still in its delay", 1, LoopType::Restart, 5.0f, 1.2f},
        {"yoyo of two passes ends where it began", 2, LoopType::Yoyo, 0.0f, 0.7f},
        {"endless: the end of a forward pass", -1, LoopType::Yoyo, 0.0f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        node.SetLocalScale(0.7f);
        const TweenHandle tween = Tween::Scale(node, 1.2f, 0.5f)
                                      .SetLoops(c.loops, c.type)
                                      .SetDelay(c.delay)
                                      .OnComplete(CountCompletion());
        // Short of the 0.5 s pass in all cases, and far short of the 5 s delay, so none has ended
        // by itself when it is killed.
        world.Run(0.1);
        Tween::Kill(tween, true);
        EXPECT_EQ(node.LocalScale(), Vec3(c.end));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(Tween::IsActive(tween));
        // A second kill on the ended handle, then a second of running, must neither complete again
        // nor move the scale.
        Tween::Kill(tween, true);
        world.Run(1.0);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(node.LocalScale(), Vec3(c.end));
    }
}

TEST_F(TweenTest, KillWhereItStandsLeavesTheValueAndSkipsCompletion) {
    node.SetLocalScale(1.0f);
    const TweenHandle tween = Tween::Scale(node, 2.0f, 1.0f).OnComplete(CountCompletion());
    world.Run(0.5);
    // Read back rather than calculated, since the point is that the value stays put wherever the
    // kill found it.
    const Vec3 standing = node.LocalScale();
    Tween::Kill(tween);
    world.Run(1.0);
    EXPECT_EQ(node.LocalScale(), standing);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AnimationOfADestroyedTargetEndsSilently) {
    struct Case {
        const char* name;
        // Starts an animation whose completion counts, and returns what to destroy.
        std::function<TweenHandle(SceneObject& target, std::function<void()> done)> start;
        std::function<void(SceneObject& target)> destroy;
    };
    const auto destroyObject = [](SceneObject& target) { SceneObject::Destroy(&target); };
    // Shared by all cases but written only by the linked float, so the comparison after
    // destruction matters for that case and holds trivially for the others.
    float value = 0.0f;
    const Case cases[] = {
        {"node scale",
         [](SceneObject& t, auto done) {
             return Tween::Scale(t.GetNode(), 2.0f, 1.0f).OnComplete(done);
         },
         destroyObject},
        {"node of a destroyed parent",
         [](SceneObject& t, auto done) {
             return Tween::LocalMove(t.GetNode(), Vec3(1), 1.0f).OnComplete(done);
         },
         [](SceneObject& t) { SceneObject::Destroy(&t.GetNode().Parent()->Object()); }},
        {"canvas group of a destroyed object",
         [](SceneObject& t, auto done) {
             return Tween::Fade(t.AddComponent<CanvasGroup>(), 0.0f, 1.0f).OnComplete(done);
         },
         destroyObject},
        {"destroyed canvas group",
         [](SceneObject& t, auto done) {
             return Tween::Fade(t.AddComponent<CanvasGroup>(), 0.0f, 1.0f).OnComplete(done);
         },
         [](SceneObject& t) { Component::Destroy(t.GetComponent<CanvasGroup>()); }},
        {"float linked to its owner",
         [&value](SceneObject& t, auto done) {
             // The getter and setter name no scene object, so the link is what ties this animation
             // to the target's life.
             return Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                 .SetLink(t)
                 .OnComplete(done);
         },
         destroyObject},
        {"sequence with one target destroyed",
         [](SceneObject& t, auto done) {
             // At 0.25 s the first child, on the other object, has ended and the one on the target
             // is running. Destroying the target must end the whole sequence, so neither the
             // callback at 1.2 s nor the completion may count.
             SceneObject& other = SceneObject::Create("other");
             return Sequence::Create()
                 .Append(Tween::Scale(other.GetNode(), 2.0f, 0.2f))
                 .Append(Tween::Scale(t.GetNode(), 2.0f, 1.0f))
                 .AppendCallback(done)
                 .OnComplete(done)
                 .Handle();
         },
         destroyObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        SceneObject& holder = SceneObject::Create("holder");
        const Handle<SceneObject> holderLeft = &holder;  // some cases destroy it
        SceneObject& target = SceneObject::Create("target", &holder.GetNode());
        const TweenHandle tween = c.start(target, CountCompletion());
        world.Run(0.25);
        c.destroy(target);
        // Allows two frames for the animation to notice; the test does not demand that it ends
        // within the destroy call itself.
        world.Step(2);
        EXPECT_FALSE(Tween::IsActive(tween));
        const float valueAfterDestroy = value;
        // Outlasts what was left of each animation, so a survivor would have reached its
        // completion or moved the value by now.
        world.Run(2.0);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(value, valueAfterDestroy);
        Tween::Kill(tween, true);
        Tween::Rewind(tween);
        EXPECT_EQ(completions, 0);
        // Goes through the handle because the case that destroys the parent has already removed
        // the holder, and a plain reference to it would dangle.
        SceneObject::Destroy(holderLeft.Get());
        world.Step();
    }
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledAnimationsButNotUnscaledOnes) {
    SceneObject& other = SceneObject::Create("other");
    node.SetLocalScale(1.0f);
    other.GetNode().SetLocalScale(1.0f);
    const TweenHandle scaled = Tween::Scale(node, 2.0f, 0.5f).SetDelay(0.1f);
    const TweenHandle unscaled =
        Tween::Scale(other.GetNode(), 2.0f, 0.5f).SetDelay(0.1f).SetUnscaled();
    Time::SetTimeScale(0.0f);
    // Both animations need 0.1 + 0.5 = 0.6 s on their own clock. One real second finishes the
    // unscaled one, while the scaled one does not even get through its delay.
    world.Run(1.0);
    EXPECT_EQ(node.LocalScale(), Vec3(1.0f));
    EXPECT_TRUE(Tween::IsActive(scaled));
    EXPECT_EQ(other.GetNode().LocalScale(), Vec3(2.0f));
    EXPECT_FALSE(Tween::IsActive(unscaled));
    Time::SetTimeScale(2.0f);  // game speed doubled: 0.6 s of game time in 0.3 s
    world.Run(0.3);
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f));
    EXPECT_FALSE(Tween::IsActive(scaled));
}

TEST_F(TweenTest, DelayedAnimationStartsFromTheValueAtItsStartUnlessGivenOne) {
    node.SetLocalScale(1.0f);
    Tween::Scale(node, 2.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    SceneObject& other = SceneObject::Create("other");
    Tween::LocalMove(other.GetNode(), Vec3(4, 0, 0), 2.0f)
        .SetEase(Ease::Linear)
        .SetFrom(Vec3(2, 0, 0));
    world.Run(0.25);
    node.SetLocalScale(1.5f);  // changed during the delay
    world.Run(0.75);
    // Half of the one-second run has passed since the delay ended: from 1.5 to 2 that is 1.75.
    // Taking the start at creation, from 1.0, would give 1.5.
    ExpectNear(node.LocalScale(), Vec3(1.75f));
    // Halfway from the given 2 to 4 is 3; without SetFrom it would start at 0 and stand at 2.
    ExpectNear(other.GetNode().LocalPosition(), Vec3(3, 0, 0));
}

TEST_F(TweenTest, StaleHandlesAreHarmless) {
    const TweenHandle null;
    Tween::Kill(null, true);
    Tween::Rewind(null);
    null.SetEase(Ease::InBack).OnComplete(CountCompletion());
    EXPECT_FALSE(Tween::IsActive(null));

    const TweenHandle old = Tween::Scale(node, 2.0f, 1.0f);
    Tween::Kill(old);
    // Lets the slot be released so that the next tween can take it, which is the situation where
    // an old handle could be mistaken for the new one.
    world.Step();  // its slot is free again
    SceneObject& other = SceneObject::Create("other");
    const TweenHandle fresh =
        Tween::Scale(other.GetNode(), 3.0f, 0.5f).OnComplete(CountCompletion());
    // Each setting would show if it reached the new animation: endless loops or a delay of 10 s
    // would keep it from ending at 0.5 s, and the replaced callback would fail outright.
    old.SetLoops(-1).SetDelay(10).OnComplete(
        [] { FAIL() << "stale handle reached a new animation"; });
    Tween::Kill(old, true);
    Tween::Rewind(old);
    Tween::Pause(old);
    EXPECT_FALSE(Tween::IsActive(old));
    EXPECT_TRUE(Tween::IsActive(fresh));
    world.Run(0.5);
    EXPECT_EQ(other.GetNode().LocalScale(), Vec3(3.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletionsMayChainKillAndRestartAnimations) {
    SceneObject& other = SceneObject::Create("other");
    node.SetLocalScale(1.0f);
    // Lasts 10 s, so within this test it can end only through the kill in the callback.
    const TweenHandle bystander = Tween::Scale(other.GetNode(), 5.0f, 10.0f);
    TweenHandle next;
    TweenHandle first;
    // Declared before it is assigned because the callback captures the handle by reference and
    // reads it when it runs, long after the assignment.
    first = Tween::Scale(node, 2.0f, 0.2f).OnComplete([&] {
        EXPECT_FALSE(Tween::IsActive(first));
        Tween::Kill(first, true);  // its own, already ended: nothing
        Tween::Kill(bystander);
        next = Tween::Scale(node, 0.0f, 0.2f).OnComplete(CountCompletion());
    });
    world.Run(0.2);
    // The tween chained in the callback has not moved the node yet: it starts from 2.0 and takes
    // the next 12 frames to reach zero.
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f));
    EXPECT_FALSE(Tween::IsActive(bystander));
    EXPECT_TRUE(Tween::IsActive(next));
    world.Run(0.2);
    EXPECT_EQ(node.LocalScale(), Vec3(0.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillAllEndsWhatDrivesOneNode) {
    SceneObject& other = SceneObject::Create("other");
    Tween::Scale(node, 2.0f, 1.0f);
    Tween::Move(node, Vec3(1), 1.0f);
    const Sequence sequence = Sequence::Create()
                                  .Append(Tween::Scale(other.GetNode(), 2.0f, 1.0f))
                                  .Append(Tween::LocalMoveY(node, 2.0f, 1.0f));
    const TweenHandle elsewhere = Tween::Move(other.GetNode(), Vec3(3), 1.0f);
    world.Step();
    // The scale, the move and the sequence count as three. The sequence is hit through its second
    // child, which has not begun, and it ends as a whole.
    EXPECT_EQ(Tween::KillAll(node), 3);
    EXPECT_FALSE(Tween::IsActive(sequence));
    // Drives the same object as the sequence's first child, yet stays: only animations that touch
    // the given node are ended.
    EXPECT_TRUE(Tween::IsActive(elsewhere));
    EXPECT_EQ(TweenSystem::Instance().ActiveCount(), 1u);
}

// Uses no fixture, since the fixture would keep a world of its own alive for the whole test; here
// one world must be gone before the next is made.
TEST(TweenWorld, ANewWorldDropsEveryAnimationWithoutCallbacks) {
    int completions = 0;
    TweenHandle tween;
    {
        TestWorld world;
        SceneObject& object = SceneObject::Create("object");
        tween = Tween::Scale(object.GetNode(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
        world.Run(0.5);
    }
    TestWorld world;
    EXPECT_FALSE(Tween::IsActive(tween));
    EXPECT_EQ(TweenSystem::Instance().ActiveCount(), 0u);
    // Twice the half second the animation had left, so it would have completed here if it had
    // carried over into the new world.
    world.Run(1.0);
    EXPECT_EQ(completions, 0);
}

// Keeps a list of frames rather than one number, so that resuming twice would show as an extra
// entry.
struct PopIn : Component {
    std::vector<uint64_t> frames;
    Routine Show() {
        // Must come before the tween is made, which runs from the current scale; at the body's
        // default scale there would be nothing to pop in.
        GetNode().SetLocalScale(0.0f);
        co_await Tween::WaitForEnd(Tween::Scale(GetNode(), 1.0f, 0.25f).SetEase(Ease::OutBack));
        frames.push_back(Time::FrameCount());
    }
};

TEST_F(TweenTest, RoutineWaitsForTheEndOfAnAnimation) {
    PopIn& pop = body.AddComponent<PopIn>();
    pop.StartRoutine(pop.Show());
    world.Run(0.5);
    // The animation ends in frame 15 (0.25 s); the routine resumes in the next routine phase.
    EXPECT_EQ(pop.frames, (std::vector<uint64_t>{16}));
    EXPECT_EQ(node.LocalScale(), Vec3(1.0f));
}

}  // namespace
}  // namespace engine
