#include "game/camera/CameraFocusArea.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/GameCamera.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;

const Vec3 kOutside(20.0f, 0.0f, 20.0f);
// A turn steps from the frame after its contact on, so each turn starts one step late: 10 deg/s
// over 1/60 s.
constexpr float kStep = 10.0f / 60.0f;
constexpr float kTolerance = 0.01f;

class CameraFocusAreaTest : public ::testing::Test {
protected:
    CameraFocusAreaTest() {
        camera.Pitch = 0.0f;
        avatar.SetTag("Player");
        avatar.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    }

    // A trigger volume 4 units wide around `position`.
    CameraFocusArea& MakeArea(const Vec3& position, float pitch) {
        engine::SceneObject& object = engine::SceneObject::Create("Camera Focus Area");
        object.GetNode().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(Vec3(4.0f));
        box.SetIsTrigger(true);
        CameraFocusArea& area = object.AddComponent<CameraFocusArea>();
        area.Pitch = pitch;
        return area;
    }

    void MoveAvatar(const Vec3& position) { avatar.GetNode().SetPosition(position); }

    engine::testing::TestWorld world;
    GameCamera& camera = engine::SceneObject::Create("Main Camera").AddComponent<GameCamera>();
    engine::SceneObject& avatar = engine::SceneObject::Create("Avatar");
};

TEST_F(CameraFocusAreaTest, TurnsTheHeadingAtItsSpeedWhileThePlayerIsInsideAndBackAfter) {
    const CameraFocusArea& area = MakeArea(Vec3(0.0f), 90.0f);
    MoveAvatar(kOutside);
    world.Step();

    // Other objects passing through do not turn the camera.
    engine::SceneObject& item = engine::SceneObject::Create("Item");
    item.SetTag("Item");
    item.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    world.Run(1.0);
    EXPECT_EQ(camera.Pitch, 0.0f);
    EXPECT_FALSE(area.IsTurning());
    engine::SceneObject::Destroy(&item);

    MoveAvatar(Vec3(0.0f));
    world.Run(1.0);
    EXPECT_NEAR(camera.Pitch, 10.0f - kStep, kTolerance);
    EXPECT_TRUE(area.IsTurning());
    world.Run(2.0);
    EXPECT_NEAR(camera.Pitch, 30.0f - kStep, kTolerance);

    MoveAvatar(kOutside);
    world.Run(1.0);
    EXPECT_NEAR(camera.Pitch, 20.0f, kTolerance);
    world.Run(2.5);
    EXPECT_EQ(camera.Pitch, 0.0f);  // lands exactly on 0
    EXPECT_FALSE(area.IsTurning());
}

TEST_F(CameraFocusAreaTest, SteppingStraightIntoTheNextAreaTurnsTowardItsHeading) {
    MakeArea(Vec3(0.0f), 90.0f);
    const CameraFocusArea& next = MakeArea(Vec3(5.0f, 0.0f, 0.0f), 60.0f);
    MoveAvatar(Vec3(0.0f));
    world.Run(1.0);
    ASSERT_NEAR(camera.Pitch, 10.0f - kStep, kTolerance);

    // Leaving one area and entering the other in the same frame: one turn, toward 60 (a turn
    // back toward 0 beside it would hold the heading still).
    MoveAvatar(Vec3(5.0f, 0.0f, 0.0f));
    world.Run(3.0);
    EXPECT_NEAR(camera.Pitch, 40.0f - 2.0f * kStep, kTolerance);
    world.Run(3.0);
    EXPECT_EQ(camera.Pitch, 60.0f);
    EXPECT_FALSE(next.IsTurning());
}

}  // namespace
}  // namespace game
