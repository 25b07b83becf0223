/*
 * Checks how the controller turns stick input into running, states, animation parameters and
 * upgraded values. A test loads the site, sets the stick with Push or Release, steps the world so
 * that the input takes effect, and then reads position and state. The upgrade tests hand over
 * their tables in BuildMore, which runs while the site is built, and later raise the update events
 * by hand. Those tables are locals of the test, so both tests end with the controller disabled.
 */
#include "game/character/CharacterController.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Math.h"
#include "game/data/IntData.h"
#include "game/interaction/PortableItemReceiverAbility.h"
#include "game/upgrade/UpgradeableValueType.h"
#include "tests/game/character/AvatarSite.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::AvatarSiteTest;

class CharacterControllerTest : public AvatarSiteTest {
protected:
    // The avatar's ground velocity over `seconds` of frames, once it has turned to its heading.
    Vec3 SteadyVelocity(double seconds) {
        world.Run(0.5);  // turn in
        const Vec3 from = AvatarPosition();
        world.Run(seconds);
        const Vec3 moved = AvatarPosition() - from;
        // An average over the whole span: at speed 7, half a second covers 3.5 units, and 3.5 /
        // 0.5 gives 7 again. Height is dropped, and seconds must be above zero.
        return Vec3(moved.x, 0.0f, moved.z) / static_cast<float>(seconds);
    }

    void StandStillAtOrigin() {
        Release();
        // The controller needs a frame to notice the released stick; placed earlier, the avatar
        // could still run on from the origin.
        world.Step();
        AvatarNode().SetPositionAndRotation(Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CharacterControllerTest, RunsWhereTheStickPointsOnTheScreenAtFullSpeed) {
    struct Case {
        const char* label;
        float cameraTilt;     // GameCamera::Yaw
        float cameraHeading;  // GameCamera::Pitch
        Vec2 stick;
        Vec3 expected;  // ground direction of the run
    };
    // About 0.707, so the diagonal stick has length 1. It points 45 degrees right of up, and with
    // the camera's own 45 degrees that makes 90 degrees from +z, which is +x.
    const float s = std::sqrt(0.5f);
    // Headings turn from +z towards +x. At 90 degrees the camera looks along +x and its right is
    // -z, so stick right runs to (0, 0, -1).
    const Case cases[] = {
        {"camera behind, stick up", 45.0f, 0.0f, Vec2(0.0f, 1.0f), Vec3(0, 0, 1)},
        {"camera turned 90 deg, stick up runs along its view", 45.0f, 90.0f, Vec2(0.0f, 1.0f),
         Vec3(1, 0, 0)},
        {"camera turned 90 deg, stick right", 45.0f, 90.0f, Vec2(1.0f, 0.0f), Vec3(0, 0, -1)},
        {"camera turned -90 deg, stick up", 45.0f, -90.0f, Vec2(0.0f, 1.0f), Vec3(-1, 0, 0)},
        {"camera turned 180 deg, stick up", 30.0f, 180.0f, Vec2(0.0f, 1.0f), Vec3(0, 0, -1)},
        {"camera at 45 deg, stick diagonal", 45.0f, 45.0f, Vec2(s, s), Vec3(1, 0, 0)},
        {"tiny deflection still runs at full speed", 45.0f, 90.0f, Vec2(0.0f, 0.01f),
         Vec3(1, 0, 0)},
        {"camera looking straight down reads its up as the screen's up", 90.0f, 90.0f,
         Vec2(0.0f, 1.0f), Vec3(1, 0, 0)},
    };
    LoadSite();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        StandStillAtOrigin();
        // Yaw takes the tilt and Pitch the heading, so these two lines must not be swapped to
        // match the usual sense of the words.
        camera->Yaw = test.cameraTilt;
        camera->Pitch = test.cameraHeading;
        world.Step();  // the camera takes its new angles
        Push(test.stick);
        ExpectNear(SteadyVelocity(0.5), test.expected * controller->MoveSpeed, 0.02f);
        ExpectNear(AvatarNode().Forward(), test.expected, 1e-3f);
        EXPECT_TRUE(controller->IsMove());
    }
}

TEST_F(CharacterControllerTest, RunsInTheMoveStateAndIdlesWithoutInput) {
    LoadSite();
    EXPECT_FALSE(controller->IsMove());
    EXPECT_EQ(rig.machine->CurrentState(0), rig.idle);

    Push(Vec2(1.0f, 0.0f));
    world.Step();
    EXPECT_TRUE(controller->IsMove());
    EXPECT_EQ(rig.machine->CurrentState(0), rig.move);
    EXPECT_TRUE(rig.animator->GetBool("IsRunning"));
    // The parameter is 1 at a MoveSpeed of 3.5 and grows in proportion, so a speed of 7 would give
    // 2.
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("RunningSpeed"), controller->MoveSpeed / 3.5f);

    Release();
    world.Step();
    // Taken after the frame that handles the release; from here on the position must not change at
    // all.
    const Vec3 stoppedAt = AvatarPosition();
    EXPECT_FALSE(controller->IsMove());
    EXPECT_EQ(rig.machine->CurrentState(0), rig.idle);
    EXPECT_FALSE(rig.animator->GetBool("IsRunning"));
    world.Run(0.5);
    EXPECT_EQ(AvatarPosition(), stoppedAt);
}

TEST_F(CharacterControllerTest, DisableMoveNestsAndHoldsTheAvatarWhileTheStickIsHeld) {
    LoadSite();
    Push(Vec2(0.0f, 1.0f));
    world.Step();
    ASSERT_TRUE(controller->IsMove());

    // Holds are counted: two DisableMove calls less one EnableMove leave one hold, so the avatar
    // stands although the stick is still pushed.
    controller->DisableMove();
    controller->DisableMove();
    controller->EnableMove();
    world.Step();
    const Vec3 heldAt = AvatarPosition();
    EXPECT_FALSE(controller->IsMove());
    EXPECT_EQ(rig.machine->CurrentState(0), rig.idle);
    world.Run(0.5);
    EXPECT_EQ(AvatarPosition(), heldAt);

    controller->EnableMove();
    // The last hold is gone and the stick was never released, so the run resumes without a new
    // Push.
    world.Step();
    EXPECT_TRUE(controller->IsMove());
    EXPECT_GT(AvatarPosition().z, heldAt.z);

    // One EnableMove too many is refused: it must not bank a free pass for the next hold.
    controller->EnableMove();
    // If the extra call had counted, the balance would be -1 and this hold would only bring it
    // back to 0, leaving the avatar free to run.
    controller->DisableMove();
    world.Step();
    EXPECT_FALSE(controller->IsMove());
    EXPECT_TRUE(controller->IsMoveDisabled());
}

TEST_F(CharacterControllerTest, UpgradesApplyWhileEnabled) {
    UpgradeableValueType speed;
    // The level picks the row, counting from 0, and the first number of the row is the value:
    // level 1 gives 5.5.
    speed.Values = {{4.0f, 0}, {5.5f, 100}, {7.0f, 250}};
    UpgradeableValueType capacity;
    capacity.Values = {{3.0f, 0}, {5.9f, 100}};
    PortableItemReceiverAbility* carrying = nullptr;
    // The avatar does not exist yet at this point; controller is set by the time the site build
    // calls this.
    BuildMore = [&] {
        controller->moveSpeedValue = &speed;
        controller->capacityValue = &capacity;
        carrying = &controller->Object().AddComponent<PortableItemReceiverAbility>();
        controller->portableItemReceiverAbility = carrying;
    };
    LoadSite();

    IntData capacityLevel{"Capacity", 1};
    capacity.OnUpdate.Invoke(capacityLevel);
    EXPECT_EQ(carrying->Capacity, 5);  // truncated

    IntData level{"Speed", 1};
    speed.OnUpdate.Invoke(level);
    EXPECT_FLOAT_EQ(controller->MoveSpeed, 5.5f);
    level.Value = 9;  // a saved level past the table reads its last row
    speed.OnUpdate.Invoke(level);
    EXPECT_FLOAT_EQ(controller->MoveSpeed, 7.0f);

    Push(Vec2(0.0f, 1.0f));
    // The upgraded value must reach the actual movement, not just the field.
    EXPECT_NEAR(glm::length(SteadyVelocity(0.5)), 7.0f, 0.02f);

    // While disabled, the controller must ignore updates: level 0 would give a speed of 4 and a
    // capacity of 3, but 7 and 5 stay.
    controller->SetEnabled(false);
    level.Value = 0;
    speed.OnUpdate.Invoke(level);
    EXPECT_FLOAT_EQ(controller->MoveSpeed, 7.0f);
    capacityLevel.Value = 0;
    capacity.OnUpdate.Invoke(capacityLevel);
    EXPECT_EQ(carrying->Capacity, 5);
}

TEST_F(CharacterControllerTest, ACapacityUpgradeWithoutTableOrCarryingAbilityChangesNothing) {
    UpgradeableValueType emptyTable;
    UpgradeableValueType capacity;
    capacity.Values = {{3.0f, 0}, {6.0f, 100}};
    PortableItemReceiverAbility* carrying = nullptr;
    BuildMore = [&] {
        controller->capacityValue = &emptyTable;
        carrying = &controller->Object().AddComponent<PortableItemReceiverAbility>();
        carrying->Capacity = 4;  // the scene's own value
        controller->portableItemReceiverAbility = carrying;
    };
    LoadSite();
    IntData level{"Capacity", 1};
    emptyTable.OnUpdate.Invoke(level);
    EXPECT_EQ(carrying->Capacity, 4) << "a table with no rows gives no value";

    // Without a carrying ability the upgrade has nothing to set, and must not reach for one.
    controller->SetEnabled(false);
    // The table is exchanged while the controller is disabled, so enabling it again makes it
    // listen to the new one.
    controller->capacityValue = &capacity;
    controller->portableItemReceiverAbility = nullptr;
    controller->SetEnabled(true);
    capacity.OnUpdate.Invoke(level);
    // The ability is still on the avatar and row 1 would make it 6, so a 4 shows that the
    // controller does not look it up by itself.
    EXPECT_EQ(carrying->Capacity, 4);
    controller->SetEnabled(false);  // lets go of the upgrades before they go out of scope
}

}  // namespace
}  // namespace game
