/*
 * Checks that a label carrying LookToCamera ends each frame facing the way its camera faces, with
 * a level horizon, whatever its parent's rotation. The fixture hangs the label under a tilted
 * parent beside a tagged main camera. The tests then turn the camera, the parent or the label,
 * step the world and compare world directions. Two further tests cover a camera assigned by hand
 * and then destroyed, and a scene with no camera, where the label's rotation must stay exactly as
 * it was.
 */
#include "game/markers/LookToCamera.h"

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"
#include "tests/game/markers/ExpectNear.h"

namespace game {
namespace {

using engine::Math;
using engine::Vec3;
using testing::ExpectNear;

engine::Node& MakeCamera(const char* name, const char* tag) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetTag(tag);
    object.AddComponent<engine::Camera>();
    return object.GetNode();
}

// Parallel to the screen: the label looks where the camera looks and its horizon stays level.
void ExpectFacesTheWayOf(const engine::Node& label, const engine::Node& camera) {
    ExpectNear(label.Forward(), camera.Forward());
    // Forward alone leaves the roll about the view axis open; a right vector without a vertical
    // part rules out a sideways tilt.
    EXPECT_NEAR(label.Right().y, 0.0f, 1e-4f);
}

class LookToCameraTest : public ::testing::Test {
protected:
    LookToCameraTest() {
        // All three angles are non-zero, so writing a world rotation into the label's local
        // rotation would give a visibly wrong direction.
        parent.SetRotation(Math::Euler(20.0f, 70.0f, -15.0f));
        label.GetNode().SetParent(&parent, false);
        label.GetNode().SetLocalPosition(Vec3(3.0f, 1.0f, -2.0f));
    }

    engine::testing::TestWorld world;
    engine::Node& mainCamera = MakeCamera("Main Camera", engine::Camera::kMainCameraTag);
    engine::Node& parent = engine::SceneObject::Create("Rotated Parent").GetNode();
    engine::SceneObject& label = engine::SceneObject::Create("Label");
};

TEST_F(LookToCameraTest, UnderARotatedParentItTurnsWithTheMainCameraEveryFrame) {
    // A decoy that faces another way: if the label picked this camera instead of the tagged one,
    // the direction check would fail.
    MakeCamera("Other Camera", "Untagged").SetRotation(Math::Euler(0.0f, 90.0f, 0.0f));
    auto& billboard = label.AddComponent<LookToCamera>();
    // The second heading looks along the vertical, where forward has no horizontal part to derive
    // a yaw from. The third also rolls the camera by 5 degrees, which the label must not copy.
    const Vec3 headings[] = {{45.0f, 30.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {10.0f, 180.0f, 5.0f}};
    for (const Vec3& heading : headings) {
        SCOPED_TRACE(heading.y);
        mainCamera.SetRotation(Math::Euler(heading));
        world.Step();
        EXPECT_EQ(billboard.CamTransform(), &mainCamera);
        ExpectFacesTheWayOf(label.GetNode(), mainCamera);
    }
}

// While the camera holds still the label is left alone, yet whatever turns it away is undone in
// the next frame: its parent turning, its own rotation written, a new parent.
TEST_F(LookToCameraTest, WithTheCameraStillItStillUndoesWhateverTurnsTheLabel) {
    // The camera is turned once, before the component exists, and is never written again in this
    // test.
    mainCamera.SetRotation(Math::Euler(40.0f, 25.0f, 0.0f));
    label.AddComponent<LookToCamera>();
    engine::Node& otherParent = engine::SceneObject::Create("Other Parent").GetNode();
    otherParent.SetRotation(Math::Euler(-30.0f, 10.0f, 50.0f));
    engine::Node& node = label.GetNode();
    struct Case {
        const char* what;
        void (*turn)(engine::Node& label, engine::Node& parent, engine::Node& otherParent);
    };
    // The cases run in order on the same label and nothing is reset between them, so each one
    // starts from the pose the previous one left. The first also covers the initial alignment.
    const Case cases[] = {
        {"nothing", [](engine::Node&, engine::Node&, engine::Node&) {}},
        {"the parent turns",
         [](engine::Node&, engine::Node& parent, engine::Node&) {
             parent.SetRotation(Math::Euler(0.0f, -80.0f, 30.0f));
         }},
        {"its own rotation written",
         [](engine::Node& label, engine::Node&, engine::Node&) {
             label.SetLocalRotation(Math::Euler(0.0f, 45.0f, 0.0f));
         }},
        {"a new parent",
         [](engine::Node& label, engine::Node&, engine::Node& otherParent) {
             label.SetParent(&otherParent, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.turn(node, parent, otherParent);
        world.Step();
        ExpectFacesTheWayOf(node, mainCamera);
    }
}

TEST_F(LookToCameraTest, ACameraSetInTheSceneDataWinsAndADestroyedOneFreezesTheLabel) {
    engine::Node& other = engine::SceneObject::Create("Other View").GetNode();
    other.SetRotation(Math::Euler(30.0f, -60.0f, 0.0f));
    auto& billboard = label.AddComponent<LookToCamera>();
    // Assigned before the first step, while a tagged main camera also exists, so the label must
    // prefer this one.
    billboard.SetCamTransform(&other);
    world.Step();
    ExpectFacesTheWayOf(label.GetNode(), other);

    // Copied before the destruction, because the label's later rotation is compared with it
    // exactly, without a tolerance.
    const engine::Quat facing = label.GetNode().Rotation();
    engine::SceneObject::Destroy(&other.Object());
    world.Step(2);
    // Null here also shows that the label does not fall back to the main camera, which is still in
    // the scene.
    EXPECT_EQ(billboard.CamTransform(), nullptr);
    EXPECT_EQ(label.GetNode().Rotation(), facing);
}

TEST_F(LookToCameraTest, WithoutAnyCameraTheLabelKeepsItsRotation) {
    engine::SceneObject::Destroy(&mainCamera.Object());
    // The camera's removal is stepped through before the component is added, so its search has
    // nothing to find.
    world.Step();
    const engine::Quat before = label.GetNode().Rotation();
    auto& billboard = label.AddComponent<LookToCamera>();
    world.Step(2);
    EXPECT_EQ(billboard.CamTransform(), nullptr);
    EXPECT_EQ(label.GetNode().Rotation(), before);
}

}  // namespace
}  // namespace game
