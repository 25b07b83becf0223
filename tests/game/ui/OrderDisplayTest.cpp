// The order bubble over a car: its bar empties over the order's game time, which runs twice as
// fast at game speed 2, and the bubble shrinks away when the time is up or its car closes it.
#include "game/ui/OrderDisplay.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

class OrderDisplayTest : public ::testing::Test {
protected:
    OrderDisplayTest() {
        engine::SceneObject& object = engine::SceneObject::Create("Order Display");
        bar = &engine::SceneObject::Create("Bar", &object.GetNode()).AddComponent<engine::Image>();
        bubble = &object.AddComponent<OrderDisplay>();
        bubble->ProggressBar = bar;
        world.Step();
    }
    ~OrderDisplayTest() override { engine::Time::SetTimeScale(1.0f); }

    bool Shown() const { return bubble->Object().ActiveSelf(); }
    float Scale() const { return bubble->GetNode().LocalScale().x; }

    engine::testing::TestWorld world;
    engine::Image* bar = nullptr;
    OrderDisplay* bubble = nullptr;
};

TEST_F(OrderDisplayTest, AtGameSpeed2ATenSecondOrderRunsOutInFiveSecondsOfRealTime) {
    EXPECT_FALSE(Shown()) << "hidden until an order";
    engine::Time::SetTimeScale(2.0f);
    bubble->Set(10.0f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    world.Step();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f - 2.0f / 60.0f / 10.0f) << "full from the start";

    world.Run(2.5);  // real seconds: 5 s of game time
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "popped in";

    world.Run(2.5 - 1.0 / 60.0);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Scale(), 1.0f, 1e-5f) << "still whole just before the time is up";
    world.Step(2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_LT(Scale(), 1.0f) << "shrinking once the order has run out";
    world.Run(OrderDisplay::kScaleDuration / 2.0 + 0.02);
    EXPECT_FALSE(Shown());
}

TEST_F(OrderDisplayTest, ADeliveredOrderShrinksAwayWhileItsBarKeepsEmptying) {
    bubble->Set(4.0f);
    world.Run(1.0);
    const float fill = bar->FillAmount();
    bubble->Close();
    world.Run(0.1);
    EXPECT_TRUE(Shown());
    EXPECT_LT(bar->FillAmount(), fill);
    world.Run(OrderDisplay::kScaleDuration);
    EXPECT_FALSE(Shown());

    bubble->Set(4.0f);
    world.Step();
    EXPECT_TRUE(Shown()) << "the next order shows it again";
    EXPECT_GT(bar->FillAmount(), 0.99f);
}

}  // namespace
}  // namespace game
