/*
 * Checks a point that collects work from repeated Fill calls, shows it on a ring, and completes
 * once until it is reset. Workers are components that call Fill once a frame, so stepping the
 * world is what drives progress, and two workers fill twice as fast. The fixture records each
 * reported progress value and counts completion events. After completion an animation runs, during
 * which further fills are refused even if the point has been reset. The last test measures the
 * spacing of the haptics against game time.
 */
#include "game/points/TimeProggressPoint.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
namespace {

using engine::HapticImpulse;

// Works at a point once a frame, as the avatar's fill ability and the time workers do.
class FillWorker final : public engine::Component {
public:
    FillWorker(TimeProggressPoint& point, float time, bool vibrate)
        : point(point), time(time), vibrate(vibrate) {}

    // Fill returns true on the call that completes the point, so completions summed over all
    // workers shows whether completion was credited to exactly one call.
    void OnFrame() override {
        if (!working)
            return;
        ++calls;
        if (point.Fill(time, vibrate))
            ++completions;
    }

    TimeProggressPoint& point;
    float time;
    bool vibrate;
    // Cleared to make a worker pause without destroying it; calls stops counting then too.
    bool working = true;
    int calls = 0;
    int completions = 0;
};

class TimeProggressPointTest : public ::testing::Test {
protected:
    TimeProggressPointTest() {
        // The ring is a child of the station and is handed over explicitly, so its scale can be
        // read apart from the station's own.
        point.ProggressTransform = &ring.GetNode();
        point.OnChangedProggressEvent.Add([this](float value) { reported.push_back(value); });
        point.OnCompletedProggressEvent.Add([this] { ++completedEvents; });
    }

    FillWorker& AddWorker(float time, bool vibrate = false) {
        return engine::SceneObject::Create("Worker").AddComponent<FillWorker>(point, time, vibrate);
    }

    float RingScale() const { return ring.GetNode().LocalScale().x; }

    game::testing::ScopedServices services;
    engine::testing::TestWorld world;
    engine::SceneObject& station = engine::SceneObject::Create("Ticket Counter");
    engine::SceneObject& ring = engine::SceneObject::Create("Ring", &station.GetNode());
    TimeProggressPoint& point = station.AddComponent<TimeProggressPoint>();
    std::vector<float> reported;
    int completedEvents = 0;
};

struct FillCase {
    float time;
    int workers;
    int expectedFrames;  // at 60 frames per second
};

TEST_F(TimeProggressPointTest, FillCompletesAfterTimeOfWorkAndReportsCompletionOnce) {
    // Each worker adds one frame's share per frame: 2 s at 60 frames takes 120 frames, two workers
    // halve that to 60, and a time of 0 must complete on the first call instead of dividing by
    // zero.
    const FillCase cases[] = {{2.0f, 1, 120}, {2.0f, 2, 60}, {0.5f, 1, 30}, {0.0f, 1, 1}};
    for (const FillCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time " << c.time << ", workers " << c.workers);
        // All cases share one point, which the previous case left completed and refusing work.
        point.ResetProggress();
        completedEvents = 0;
        std::vector<FillWorker*> workers;
        for (int i = 0; i < c.workers; ++i) workers.push_back(&AddWorker(c.time));

        int frames = 0;
        // The cap ends the loop if the point does not complete, so a broken fill fails the check
        // below instead of hanging.
        while (!point.IsCompletted() && frames < 4 * c.expectedFrames) {
            world.Step();
            ++frames;
        }
        // One frame of slack covers the rounding of summed float steps.
        EXPECT_NEAR(frames, c.expectedFrames, 1);
        // Work goes on after completion without completing again.
        world.Run(1.0);
        int completions = 0;
        for (FillWorker* worker : workers) {
            completions += worker->completions;
            engine::SceneObject::Destroy(&worker->Object());
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedEvents, 1);
        EXPECT_TRUE(point.IsCompletted());
        EXPECT_EQ(point.Proggress(), 0.0f);  // shown empty after the completion animation
        EXPECT_FLOAT_EQ(RingScale(), 1.0f);
        // Destroys apply at the frame's end, so this step removes the old workers before the next
        // case adds its own.
        world.Step();
    }
}

TEST_F(TimeProggressPointTest, CompletionAnimationHoldsTheProgressUntilItEnds) {
    FillWorker& worker = AddWorker(0.5f);
    while (!point.IsCompletted()) world.Step();
    // The progress stays at 1 while the ring shrinks; the first test saw it drop to 0 once the
    // animation was over.
    EXPECT_EQ(point.Proggress(), 1.0f);
    EXPECT_GT(RingScale(), 1.1f);  // shrinking back from 1.2

    worker.working = false;
    EXPECT_FALSE(point.Fill(0.5f, false));
    point.ResetProggress();  // new work arrives while the ring still shrinks
    EXPECT_FALSE(point.IsCompletted());
    // Reset has cleared the completed flag, yet this fill is still refused because the animation
    // is running. Accepting it would let new progress and the shrinking ring fight over the same
    // scale.
    EXPECT_FALSE(point.Fill(0.5f, false));
    EXPECT_EQ(point.Proggress(), 0.0f);
    world.Run(TimeProggressPoint::kCompletionDuration + 0.05);

    EXPECT_FLOAT_EQ(RingScale(), 1.0f);
    worker.working = true;
    world.Step();
    EXPECT_GT(point.Proggress(), 0.0f);
    EXPECT_FALSE(point.IsCompletted());
    ASSERT_FALSE(reported.empty());
    // Covers the whole run, including the completing fill, whose last step could otherwise
    // overshoot 1.
    for (float value : reported) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

TEST_F(TimeProggressPointTest, WorkLeftMidFillGoesOnWhereItStood) {
    FillWorker& worker = AddWorker(2.0f);
    world.Step(60);
    worker.working = false;
    const float halfWay = point.Proggress();
    EXPECT_NEAR(halfWay, 0.5f, 0.01f);
    // The ring grows from 1 to 1.2 with progress, so half the work gives 1 + 0.2 * 0.5 = 1.1.
    EXPECT_NEAR(RingScale(), 1.1f, 0.002f);
    EXPECT_EQ(reported.back(), halfWay);

    // Idle time must neither drain nor add progress, so the value is compared exactly afterwards.
    world.Run(3.0);
    EXPECT_EQ(point.Proggress(), halfWay);
    EXPECT_FALSE(point.IsCompletted());

    worker.working = true;
    int frames = 0;
    while (!point.IsCompletted() && frames < 240) {
        world.Step();
        ++frames;
    }
    // 60 of the 120 frames were done before the break, which leaves 60.
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(completedEvents, 1);
}

TEST_F(TimeProggressPointTest, FillingVibratesOnTheFirstCallThenAtMostEvery015Seconds) {
    FillWorker& quiet = AddWorker(2.0f, false);
    world.Step(30);
    EXPECT_EQ(services.haptics.Count(HapticImpulse::Light), 0u);
    quiet.working = false;

    // 30 quiet frames and 60 of these stay below the 120 that would complete the point, so each
    // call here is real work.
    FillWorker& worker = AddWorker(2.0f, true);
    std::vector<double> vibratedAt;
    for (int frame = 0; frame < 60; ++frame) {
        const size_t before = services.haptics.Count(HapticImpulse::Light);
        world.Step();
        if (services.haptics.Count(HapticImpulse::Light) > before)
            vibratedAt.push_back(engine::Time::GameTime());
    }
    // Gaps of at most ten frames put haptics at calls 1, 11, 21, 31, 41 and 51, hence at least
    // six. The assert also guards front() below.
    ASSERT_GE(vibratedAt.size(), 6u);
    EXPECT_EQ(worker.calls, 60);
    // The quiet worker used frames 1 to 30, so this worker's first call falls in frame 31.
    EXPECT_NEAR(vibratedAt.front(), 31.0 / 60.0, 1e-6);  // the first call of this worker
    for (size_t i = 1; i < vibratedAt.size(); ++i) {
        EXPECT_GE(vibratedAt[i] - vibratedAt[i - 1], TimeProggressPoint::kVibrationInterval - 1e-6);
        // Calls come once a frame, so a haptic can be late by up to one frame, about 0.017 s.
        EXPECT_LE(vibratedAt[i] - vibratedAt[i - 1], TimeProggressPoint::kVibrationInterval + 0.02);
    }
}

}  // namespace
}  // namespace game
