#pragma once
// Shared set-up of the UI suites: a clean runtime with a 1080 x 1920 screen, builders for canvases
// and rectangles, and a pointer driven one frame at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "testkit/TestWorld.h"

namespace engine::uitest {

// Geometry of a new rectangle; the defaults are a 100 x 100 element centred on its parent.
struct RectSetup {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};
};

inline RectNode& MakeRect(const std::string& name, Node* parent, const RectSetup& setup = {}) {
    SceneObject& object = SceneObject::Create(name, parent);
    RectNode& rect = object.AddComponent<RectNode>();
    rect.SetAnchors(setup.anchorMin, setup.anchorMax);
    rect.SetPivot(setup.pivot);
    rect.SetSizeDelta(setup.size);
    rect.SetAnchoredPosition(setup.position);
    return rect;
}

// A rectangle with an image that takes pointer hits.
inline Image& MakeImage(const std::string& name, Node* parent, const RectSetup& setup = {}) {
    RectNode& rect = MakeRect(name, parent, setup);
    return rect.Object().AddComponent<Image>();
}

inline Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    SceneObject& object = SceneObject::Create(name);
    object.AddComponent<RectNode>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
}

inline void ExpectVec2Near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectVec3Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A runtime with a reference-sized screen; each pointer call runs one frame.
class UiTest : public ::testing::Test {
protected:
    UiTest() { Screen::Reset(); }
    ~UiTest() override { Screen::Reset(); }

    void Press(Vec2 at) {
        Input::SetPointer(true, at);
        world.Step();
    }
    void MoveTo(Vec2 at) {
        Input::SetPointerPosition(at);
        world.Step();
    }
    void Release() {
        Input::SetPointer(false, pointer());
        world.Step();
    }
    void Tap(Vec2 at) {
        Press(at);
        Release();
    }
    static Vec2 pointer() { return Input::MousePosition(); }

    testing::TestWorld world;
};

}  // namespace engine::uitest
