/*
 * Checks a column of items of different heights. An item joins the column when it is sent, not
 * when it lands, so the places above depend on resting and flying items alike, and a removal has
 * to move the first and retarget the second.
 */
#include "game/item/VerticalItemStack.h"

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

using engine::Vec3;
using testing::ItemSceneTest;
using testing::Money;
using testing::Soda;

// Counts calls of the change hook, so a test can tell real changes from requests that found
// nothing.
class CountingStack : public VerticalItemStack {
public:
    int changes = 0;

protected:
    void OnChangedItems() override { ++changes; }
};

class VerticalItemStackTest : public ItemSceneTest {
protected:
    VerticalItemStackTest() {
        BuildScene = [this] {
            engine::SceneObject& object = engine::SceneObject::Create("Carried Stack");
            object.GetNode().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
            // Turned a quarter, so that an item keeping its own rotation would fail the check on
            // the heading.
            object.GetNode().SetRotation(engine::Math::Euler(0.0f, 90.0f, 0.0f));
            stack = &object.AddComponent<CountingStack>();
            stack->Space = 0.1f;
        };
        LoadItemScene();
    }

    ItemObject* Receive(const ItemType& kind) {
        ItemObject* item = Spawn(kind, 1);
        if (item)
            item->Send(*stack);
        return item;
    }

    CountingStack* stack = nullptr;
};

// Money pieces are 0.5 high, soda 1; the gap is 0.1. Resting places: the bottom one at
// (h0 + 0.1) / 2, each next one h + 0.1 above the one below.
TEST_F(VerticalItemStackTest, ItemsPileUpwardsAndPopByNameSkipsOneStillInFlight) {
    ItemObject* money = Receive(Money());
    ItemObject* soda = Receive(Soda());
    ASSERT_TRUE(money && soda);
    world.Run(0.6);
    // Money rests at (0.5 + 0.1) / 2 = 0.3, and soda lies 0.5 + 0.1 above it, at 0.9.
    EXPECT_NEAR(money->GetNode().LocalPosition().y, 0.3f, 1e-5f);
    EXPECT_NEAR(soda->GetNode().LocalPosition().y, 0.9f, 1e-5f)
        << "a received item lands on its column place, whatever the heights below";
    EXPECT_LT(engine::Math::Angle(soda->GetNode().Rotation(), stack->GetNode().Rotation()), 0.01f)
        << "upright in the column, turned as the carrier is";

    ItemObject* flying = Receive(Money());
    ASSERT_NE(flying, nullptr);
    world.Step();
    // Above the soda: 0.9 + 1 + 0.1 = 2.
    EXPECT_NEAR(flying->TargetPositionOffset.y, 2.0f, 1e-5f);

    EXPECT_EQ(stack->PopByName("money"), money) << "the money in flight on top is skipped";
    // Soda is now the bottom one, at (1 + 0.1) / 2 = 0.55, and the flying piece aims 1.1 higher,
    // at 1.65.
    EXPECT_NEAR(soda->GetNode().LocalPosition().y, 0.55f, 1e-5f) << "resting ones move down";
    EXPECT_NEAR(flying->TargetPositionOffset.y, 1.65f, 1e-5f) << "flying ones get a new target";
    EXPECT_TRUE(flying->IsLerping());
    EXPECT_EQ(stack->PopByName("popcorn"), nullptr);

    EXPECT_EQ(stack->Pop(), flying) << "Pop takes the top one, flying or not";
    EXPECT_EQ(stack->Pop(), soda);
    EXPECT_EQ(stack->Pop(), nullptr);
    EXPECT_EQ(stack->Count(), 0);
    // The search for popcorn and the Pop on the empty stack changed nothing and are not counted.
    EXPECT_EQ(stack->changes, 6) << "three receipts and three removals";
}

}  // namespace
}  // namespace game
