/*
 * Checks a marker arrow that hovers at an offset from a target node. The fixture gives the game
 * controller an arrow template, and each test spawns its arrows through the controller, sets a
 * target and steps the world. The tests watch the two nodes of an arrow separately: the root,
 * which follows the target, and the child visual, which is shown or hidden and bobs. Visibility
 * depends on two switches, the application's development mode and the controller's creative flag.
 */
#include "game/world/Arrow3D.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/tween/Tween.h"
#include "game/item/ItemPieces.h"
#include "game/world/GameController.h"
#include "testkit/TestWorld.h"
#include "tests/game/markers/ExpectNear.h"

namespace game {
namespace {

using engine::Vec3;
using testing::ExpectNear;

// The bob is measured from this local height. It is not zero, so a visual that settled at the
// root's origin would be noticed.
constexpr float kVisualRestY = 0.5f;

// The arrow as the game's template builds it: the marker on the root, its visual a hidden child.
void BuildArrow(engine::SceneObject& root) {
    root.AddComponent<Arrow3D>();
    engine::SceneObject& visual = engine::SceneObject::Create("Visual", &root.GetNode());
    visual.GetNode().SetLocalPosition(Vec3(0.0f, kVisualRestY, 0.0f));
    visual.SetActive(false);
}

class Arrow3DTest : public ::testing::Test {
protected:
    Arrow3DTest() { game.arrow3DPrefab = engine::ObjectTemplate("Arrow 3D", BuildArrow); }
    // Development mode belongs to the whole process and not to the test's world, so it is put back
    // for the tests that follow.
    ~Arrow3DTest() override { engine::Application::SetDevelopmentMode(false); }

    Arrow3D& Spawn() {
        Arrow3D* arrow = game.SpawnArrow3D();
        EXPECT_NE(arrow, nullptr);
        return *arrow;
    }
    static engine::SceneObject& Visual(Arrow3D& arrow) {
        return arrow.GetNode().Child(0)->Object();
    }

    engine::testing::TestWorld world;
    engine::SceneObject& gameObject = engine::SceneObject::Create("Game");
    // The pieces component is an argument of the controller's own creation, so it is added to the
    // object first.
    GameController& game =
        gameObject.AddComponent<GameController>(gameObject.AddComponent<ItemPieces>());
    engine::Node& target = engine::SceneObject::Create("Target").GetNode();
};

TEST_F(Arrow3DTest, FollowsAMovingTargetInWorldAxesAndStaysWhereItWasWhenTheTargetDies) {
    const Vec3 offset(0.0f, 2.0f, 0.0f);
    target.SetPosition(Vec3(1.0f, 0.0f, 2.0f));
    Arrow3D& arrow = Spawn();
    arrow.SetTarget(&target, offset);
    ExpectNear(arrow.GetNode().Position(), Vec3(1.0f, 2.0f, 2.0f));  // placed at once

    // A turning, moving target: the offset stays on the world axes, with no frame of lag.
    engine::Tween::Move(target, Vec3(5.0f, 0.0f, -3.0f), 0.5f);
    for (int frame = 0; frame < 20; ++frame) {
        // The steady 30 degree pitch matters here: the offset points straight up, and a turn about
        // the vertical axis alone would leave it unchanged even if it were wrongly rotated with
        // the target.
        target.SetRotation(engine::Math::Euler(30.0f, 10.0f * static_cast<float>(frame), 0.0f));
        world.Step();
        ExpectNear(arrow.GetNode().Position(), target.Position() + offset);
    }
    // The position is kept before the target is destroyed, because afterwards there is no node
    // left to compare with.
    const Vec3 last = arrow.GetNode().Position();

    engine::SceneObject::Destroy(&target.Object());
    world.Step(3);
    EXPECT_EQ(arrow.Target(), nullptr);
    ExpectNear(arrow.GetNode().Position(), last);
    EXPECT_TRUE(Visual(arrow).ActiveSelf());

    arrow.SetTarget(nullptr, offset);  // no target: the arrow stays put
    world.Step();
    ExpectNear(arrow.GetNode().Position(), last);
}

TEST_F(Arrow3DTest, TheVisualShowsOnlyOutsideCreativeMode) {
    struct Case {
        const char* name;
        bool withController;
        bool developmentMode;
        bool isCreativeMode;
        bool wantVisible;
    };
    // Only both switches together hide the visual, and only while a controller exists. The case
    // without a controller has to stay last, since it destroys the one that spawns the arrows for
    // the other cases.
    const Case cases[] = {
        {"playing", true, false, false, true},
        {"creative mode", true, true, true, false},
        {"the switch outside development mode", true, false, true, true},
        {"development mode without the switch", true, true, false, true},
        {"no game controller", false, true, true, true},
    };
    const Vec3 offset(0.0f, 3.5f, 0.0f);
    target.SetPosition(Vec3(-4.0f, 1.0f, 0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetDevelopmentMode(c.developmentMode);
        game.isCreativeMode = c.isCreativeMode;
        Arrow3D& arrow = Spawn();
        if (!c.withController) {
            // The arrow is spawned before this, as spawning needs the controller. The step lets
            // the destruction take effect before the instance is checked.
            engine::SceneObject::Destroy(&game.Object());
            world.Step();
            ASSERT_EQ(GameController::Instance(), nullptr);
        }
        arrow.SetTarget(&target, offset);
        EXPECT_EQ(Visual(arrow).ActiveSelf(), c.wantVisible);
        ExpectNear(arrow.GetNode().Position(), target.Position() + offset);  // placed either way
    }
}

TEST_F(Arrow3DTest, TheShownVisualBobsAboveItsRestAndSettlesWhenHidden) {
    Arrow3D& arrow = Spawn();
    arrow.SetTarget(&target, Vec3(0.0f, 2.0f, 0.0f));
    const engine::Node& visual = Visual(arrow).GetNode();
    // Both extremes start at the rest height, so `low` still being there at the end shows that the
    // bob never dips below it, while `high` has to climb by kBobHeight.
    float low = kVisualRestY;
    float high = kVisualRestY;
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        low = std::min(low, visual.LocalPosition().y);
        high = std::max(high, visual.LocalPosition().y);
    }
    EXPECT_NEAR(low, kVisualRestY, 1e-4f);
    EXPECT_NEAR(high, kVisualRestY + Arrow3D::kBobHeight, 1e-3f);
    world.Step(15);  // halfway up
    EXPECT_GT(visual.LocalPosition().y, kVisualRestY + 0.1f);

    engine::Application::SetDevelopmentMode(true);
    game.isCreativeMode = true;
    arrow.SetTarget(&target, Vec3(0.0f, 2.0f, 0.0f));
    // The frames after hiding also show that no leftover bob goes on moving the visual away from
    // its rest height.
    world.Step(10);
    EXPECT_FALSE(Visual(arrow).ActiveSelf());
    EXPECT_FLOAT_EQ(visual.LocalPosition().y, kVisualRestY);
}

}  // namespace
}  // namespace game
