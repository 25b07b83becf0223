/*
 * Checks a pad that switches on and off, scales its child visual, gives a light haptic and raises
 * an event on each enter and exit. The fixture's handlers copy the pad's state and the haptic
 * count at the moment they run, so a test can tell what had already happened before the event was
 * raised. Scaling takes game time, so tests step the world before they read the visual's final
 * size.
 */
#include "game/points/StopPoint.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
namespace {

using engine::HapticImpulse;

class StopPointTest : public ::testing::Test {
protected:
    StopPointTest() {
        // Values are copied inside the handler because reading them after OnEnter returns would
        // not show whether the switch and the haptic came before the event.
        pad.OnEnterEvent.Add([this] {
            ++enters;
            onWhenEntered = pad.IsOn();
            lightsWhenEntered = services.haptics.Count(HapticImpulse::Light);
        });
        pad.OnExitEvent.Add([this] {
            ++exits;
            onWhenExited = pad.IsOn();
            lightsWhenExited = services.haptics.Count(HapticImpulse::Light);
        });
    }

    float VisualScale() const { return visual.GetNode().LocalScale().x; }

    // Members are built in this order: services and world exist before any scene object, and the
    // visual is already a child when StopPoint is added.
    game::testing::ScopedServices services;
    engine::testing::TestWorld world;
    engine::SceneObject& padObject = engine::SceneObject::Create("Stop Point");
    engine::SceneObject& visual = engine::SceneObject::Create("Visual", &padObject.GetNode());
    StopPoint& pad = padObject.AddComponent<StopPoint>();

    int enters = 0;
    int exits = 0;
    bool onWhenEntered = false;
    // Starts true, so the check for false fails if the exit handler did not run.
    bool onWhenExited = true;
    size_t lightsWhenEntered = 0;
    size_t lightsWhenExited = 0;
};

TEST_F(StopPointTest, EnterAndExitPopTheVisualVibrateAndReportInOrder) {
    pad.OnEnter();
    EXPECT_TRUE(pad.IsOn());
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(onWhenEntered);
    EXPECT_EQ(lightsWhenEntered, 1u);
    world.Run(StopPoint::kScaleDuration + 0.05);
    EXPECT_FLOAT_EQ(VisualScale(), StopPoint::kOnScale);

    pad.OnExit();
    EXPECT_FALSE(pad.IsOn());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(onWhenExited);
    EXPECT_EQ(lightsWhenExited, 2u);
    world.Run(StopPoint::kScaleDuration + 0.05);
    EXPECT_FLOAT_EQ(VisualScale(), StopPoint::kOffScale);
    EXPECT_EQ(enters, 1);
}

TEST_F(StopPointTest, EnteringAgainReplaysThePopFromWhereItStands) {
    pad.OnEnter();
    // 0.15 s must fall inside the pop; the two asserts below stop the test if the duration no
    // longer allows that.
    world.Run(0.15);
    const float halfWay = VisualScale();
    ASSERT_GT(halfWay, 1.0f);
    ASSERT_LT(halfWay, StopPoint::kOnScale);

    pad.OnEnter();
    EXPECT_EQ(VisualScale(), halfWay);  // stopped where it stood, no jump back to 1
    world.Step();
    EXPECT_GT(VisualScale(), halfWay);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(services.haptics.Count(HapticImpulse::Light), 2u);
    // A full new pop: still short of the end after the first one would have finished.
    world.Run(0.2);
    // Counted from the second enter this is about 0.22 s, and from the first about 0.37 s; the
    // next run brings the second pop to about 0.37 s as well.
    EXPECT_LT(VisualScale(), StopPoint::kOnScale);
    world.Run(0.15);
    EXPECT_FLOAT_EQ(VisualScale(), StopPoint::kOnScale);
}

TEST_F(StopPointTest, APadWithoutAVisualStillSwitchesAndReports) {
    engine::SceneObject& bare = engine::SceneObject::Create("Bare Stop Point");
    StopPoint& barePad = bare.AddComponent<StopPoint>();
    int events = 0;
    barePad.OnEnterEvent.Add([&] { ++events; });
    barePad.OnExitEvent.Add([&] { ++events; });
    barePad.OnEnter();
    EXPECT_TRUE(barePad.IsOn());
    barePad.OnExit();
    world.Step();
    EXPECT_FALSE(barePad.IsOn());
    EXPECT_EQ(events, 2);
    EXPECT_EQ(services.haptics.Count(HapticImpulse::Light), 2u);
}

}  // namespace
}  // namespace game
