/*
 * Checks that a point passes enter and exit on to its own events while a level requirement on the
 * same scene object says the level is reached, and stays silent otherwise. The table test builds a
 * fresh pad for each case and counts both events in one counter. The second test keeps one pad and
 * flips the gate between enter and exit. In both, the gate joins the object before the point does.
 */
#include "game/points/InvokeEventPoint.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/points/ILevelRequirement.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

// Stands in for the unlock point on the pad's object.
class LevelGate final : public engine::Component, public ILevelRequirement {
public:
    bool reached = false;
    bool IsReachedLevel() const override { return reached; }
};

struct GateCase {
    const char* name;
    bool hasGate;
    bool reached;
    int expectedEvents;  // enters and exits passed on
};

TEST(InvokeEventPointTest, PassesEnterAndExitOnOnlyOnceTheLevelIsReached) {
    const GateCase cases[] = {
        {"level reached", true, true, 2},
        {"level not reached", true, false, 0},
        {"no unlock point on the object", false, false, 0},
    };
    engine::testing::TestWorld world;
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& pad = engine::SceneObject::Create("Event Point");
        // With no gate the point has nobody to ask, and the last case expects silence then rather
        // than a free pass.
        if (c.hasGate)
            pad.AddComponent<LevelGate>().reached = c.reached;
        InvokeEventPoint& point = pad.AddComponent<InvokeEventPoint>();
        int events = 0;
        point.onEnterEvent.Add([&] { ++events; });
        point.onExitEvent.Add([&] { ++events; });
        point.OnEnter();
        point.OnExit();
        EXPECT_EQ(events, c.expectedEvents);
    }
}

TEST(InvokeEventPointTest, AsksTheUnlockPointAtEveryStep) {
    engine::testing::TestWorld world;
    engine::SceneObject& pad = engine::SceneObject::Create("Event Point");
    LevelGate& gate = pad.AddComponent<LevelGate>();
    InvokeEventPoint& point = pad.AddComponent<InvokeEventPoint>();
    int enters = 0;
    int exits = 0;
    point.onEnterEvent.Add([&] { ++enters; });
    point.onExitEvent.Add([&] { ++exits; });
    point.OnEnter();
    // Set after one refused enter, so an answer remembered from creation or from that enter would
    // leave exits at 0.
    gate.reached = true;  // the player levels up while standing on the pad
    point.OnExit();
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace game
