#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

class SequenceTest : public ::testing::Test {
protected:
    TestWorld world;
    SceneObject& icon = SceneObject::Create("icon");
    Node& node = icon.GetNode();
    float value = 0.0f;
    std::vector<std::string> log;

    std::function<void()> Note(std::string name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(Time::FrameCount())); };
    }
    TweenHandle Value(float to, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    // Appended A (0-0.2 s), B inserted at 0.02 for 0.05 s, callbacks at 0.1 (inserted), 0.2 and
    // after an interval at 0.3.
    Sequence Build() {
        return Sequence::Create()
            .Append(Value(1.0f, 0.2f).OnComplete(Note("A")))
            .InsertCallback(0.1f, Note("i"))
            .AppendCallback(Note("a"))
            .AppendInterval(0.1f)
            .AppendCallback(Note("b"))
            .Insert(0.02f, Tween::Scale(node, 2.0f, 0.05f).OnComplete(Note("B")))
            .OnComplete(Note("done"));
    }
};

TEST_F(SequenceTest, CompletionsAndCallbacksRunInTimelineOrder) {
    const Sequence sequence = Build();
    EXPECT_NEAR(sequence.Duration(), 0.3f, 1e-6f);
    world.Run(1.0);
    // Frame n ends at n / 60 s; each event runs in the first frame at or past its time.
    EXPECT_EQ(log, (std::vector<std::string>{"B@5", "i@6", "A@12", "a@12", "b@18", "done@18"}));
    EXPECT_FALSE(Tween::IsActive(sequence));
}

TEST_F(SequenceTest, KillWithCompletionRunsWhatIsLeftInTheSameOrder) {
    const Sequence sequence = Build();
    world.Run(0.1);
    Tween::Kill(sequence, true);
    EXPECT_EQ(log, (std::vector<std::string>{"B@5", "i@6", "A@6", "a@6", "b@6", "done@6"}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f));
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRest) {
    Sequence sequence = Sequence::Create();
    sequence.AppendCallback(Note("first"))
        .AppendCallback([&] { Tween::Kill(sequence); })
        .AppendCallback(Note("never"))
        .OnComplete(Note("never either"));
    world.Run(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
}

// A reward icon's flight: to the target in 0.6 s, shrinking to half in 0.05 s from 0.45 s.
TEST_F(SequenceTest, FlightWithAShrinkInsertedLate) {
    const Sequence flight =
        Sequence::Create()
            .Insert(0.0f, Tween::Move(node, Vec3(10, 0, 0), 0.6f).SetEase(Ease::InQuad))
            .Insert(0.45f, Tween::Scale(node, 0.5f, 0.05f).SetEase(Ease::InQuad))
            .OnComplete(Note("arrived"));
    EXPECT_NEAR(flight.Duration(), 0.6f, 1e-6f);
    world.Run(0.3);
    EXPECT_NEAR(node.Position().x, 2.5f, 1e-3f);  // InQuad at half time: a quarter of the way
    world.Run(0.1);
    EXPECT_EQ(node.LocalScale(), Vec3(1.0f));  // the shrink has not begun
    world.Run(0.1);
    EXPECT_EQ(node.LocalScale(), Vec3(0.5f));  // half size for the last 0.1 s
    EXPECT_TRUE(log.empty());
    world.Run(0.1);
    EXPECT_EQ(node.Position(), Vec3(10, 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"arrived@36"}));
}

TEST_F(SequenceTest, RewindRestoresStartedChildrenAndReplaysWhole) {
    node.SetLocalScale(1.0f);
    const Sequence sequence = Sequence::Create()
                                  .Append(Tween::Scale(node, 3.0f, 0.2f).OnComplete(Note("grown")))
                                  .Append(Tween::Scale(node, 2.0f, 0.2f))
                                  .Append(Value(5.0f, 0.2f))
                                  .OnComplete(Note("done"));
    world.Run(0.3);  // the first has ended, the second runs, the third has not begun
    value = 7.0f;
    Tween::Rewind(sequence);
    EXPECT_EQ(node.LocalScale(), Vec3(1.0f));  // the first child's start, not the second's
    EXPECT_EQ(value, 7.0f);
    world.Run(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"grown@12"}));
    Tween::Play(sequence);
    world.Run(1.0);
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f));
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"grown@12", "grown@90", "done@114"}));
}

TEST_F(SequenceTest, DelayAndUnscaledClockApplyToTheWholeTimeline) {
    Sequence::Create()
        .Append(Value(1.0f, 0.2f))
        .AppendCallback(Note("end"))
        .SetDelay(0.1f)
        .SetUnscaled();
    Time::SetTimeScale(0.0f);
    world.Run(0.25);
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    world.Run(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"end@18"}));
}

}  // namespace
}  // namespace engine
