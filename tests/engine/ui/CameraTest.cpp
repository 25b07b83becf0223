// The camera lives in engine/render; its projection is what the UI's world-following elements
// use, so it is tested with them.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "testkit/UiTestSupport.h"

namespace engine {
namespace {

using uitest::ExpectVec3Near;

class CameraTest : public uitest::UiTest {
protected:
    static Camera& MakeCamera(const char* name, Vec3 position) {
        SceneObject& object = SceneObject::Create(name);
        object.GetNode().SetPosition(position);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenAndBack) {
    Camera& camera = MakeCamera("Camera", {0, 0, -10});
    ExpectVec3Near(camera.WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // The top edge of a 60 degree view, 10 units ahead.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    ExpectVec3Near(camera.WorldToScreenPoint({0, top, 0}), {540, 1920, 10}, 1e-2f);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f);  // behind

    // Turned towards a target: the target lands on the screen centre, its distance as z.
    camera.GetNode().SetPosition({5, 8, -5});
    const Vec3 target(1, 0, 2);
    camera.GetNode().LookAt(target);
    ExpectVec3Near(camera.WorldToScreenPoint(target),
                   {540, 960, glm::distance(Vec3(5, 8, -5), target)}, 1e-2f);

    const Camera::Ray ray = camera.ScreenPointToRay({540, 960});
    ExpectVec3Near(ray.direction, camera.GetNode().Forward(), 1e-4f);
    const Vec3 somewhere(3, 1, 4);
    const Vec3 onScreen = camera.WorldToScreenPoint(somewhere);
    const Camera::Ray through = camera.ScreenPointToRay(Vec2(onScreen));
    const float along = glm::dot(somewhere - through.origin, through.direction);
    ExpectVec3Near(through.PointAt(along), somewhere, 1e-2f);
}

TEST_F(CameraTest, AspectFollowsScreenAndMainPrefersTag) {
    Camera& first = MakeCamera("First", {0, 0, 0});
    Camera& tagged = MakeCamera("Tagged", {0, 0, 0});
    EXPECT_EQ(Camera::Main(), &first);
    tagged.Object().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);

    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(Camera::Aspect(), 1920.0f / 1080.0f);
    first.GetNode().SetPosition({0, 0, -10});
    ExpectVec3Near(first.WorldToScreenPoint({0, 0, 0}), {960, 540, 10});
}

}  // namespace
}  // namespace engine
