#pragma once
// A renderer drawing into an off-screen GLES 3 context over a fresh TestWorld, with the Screen
// matching the framebuffer. Tests skip, saying why, on machines without surfaceless EGL.
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "testkit/TestWorld.h"

namespace engine::testing {

class OffscreenTest : public ::testing::Test {
protected:
    static constexpr PixelSize kSize{160, 240};

    void SetUp() override {
        context_ = OffscreenContext::Create(kSize);
        if (!context_)
            GTEST_SKIP() << "no surfaceless EGL display with GLES 3 on this machine";
        ASSERT_TRUE(renderer_.Initialize());
        Screen::SetSize(kSize.width, kSize.height);
    }
    void TearDown() override { Screen::Reset(); }

    // A camera `distance` from `target`, tilted down by `tilt` and turned by `heading` degrees.
    Camera& AddCamera(Vec3 target, float distance = 12.0f, float tilt = 45.0f,
                      float heading = 0.0f) {
        SceneObject& object = SceneObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        const Quat rotation = Math::Euler(tilt, heading, 0.0f);
        object.GetNode().SetPositionAndRotation(target - rotation * Vec3(0, 0, distance), rotation);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetFieldOfView(55.0f);
        return camera;
    }

    Screenshot RenderFrame() {
        world_.Step();
        renderer_.Render(kSize);
        return Screenshot::Capture(renderer_);
    }

    // Pixel of the last frame under a screen point (origin bottom left).
    static Vec4 PixelUnder(const Screenshot& shot, Vec2 screen) {
        return shot.PixelAt(static_cast<int>(screen.x),
                            shot.Size().height - 1 - static_cast<int>(screen.y));
    }

    TestWorld world_;
    std::unique_ptr<OffscreenContext> context_;
    Renderer renderer_;
};

}  // namespace engine::testing
