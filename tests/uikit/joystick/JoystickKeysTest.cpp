/*
 * Checks how held keys become a stick direction, first through JoystickKeys::KeyDirection alone,
 * then with a Joystick on the same object that receives it as its external direction. Key states
 * are set by hand and the world is stepped before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "testkit/TestWorld.h"
#include "uikit/joystick/Joystick.h"
#include "uikit/joystick/JoystickKeys.h"

namespace uikit {
namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

TEST(JoystickKeysTest, HeldKeysGiveAUnitDirection) {
    struct Case {
        std::initializer_list<Key> keys;
        Vec2 expected;
    };
    const float d = 0.70710677f;
    // Opposite keys cancel even across the two key sets, as Up and S do, and a diagonal (1, 1) is
    // scaled to length one, about 0.707 each way.
    const Case cases[] = {{{}, {0, 0}},
                          {{Key::W}, {0, 1}},
                          {{Key::Left}, {-1, 0}},
                          {{Key::W, Key::D}, {d, d}},
                          {{Key::S, Key::A}, {-d, -d}},
                          {{Key::A, Key::D}, {0, 0}},
                          {{Key::Up, Key::S}, {0, 0}}};
    for (const Case& c : cases) {
        // No case releases its keys, so each needs a world of its own to start with none held.
        engine::testing::TestWorld world;
        for (Key key : c.keys) Input::SetKeyState(key, true);
        world.Step();
        const Vec2 direction = JoystickKeys::KeyDirection();
        EXPECT_NEAR(direction.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(direction.y, c.expected.y, 1e-5f);
    }
}

TEST(JoystickKeysTest, SteersTheStickAndLetsGoOnRelease) {
    engine::testing::TestWorld world;
    engine::SceneObject& object = engine::SceneObject::Create("stick");
    auto& stick = object.AddComponent<Joystick>();
    object.AddComponent<JoystickKeys>();
    Input::SetKeyState(Key::D, true);
    world.Step(2);
    EXPECT_EQ(stick.ExternalDirection(), Vec2(1, 0));
    Input::SetKeyState(Key::D, false);
    world.Step(2);
    EXPECT_EQ(stick.ExternalDirection(), Vec2(0, 0));
    // With no key held the keys leave the external direction to others.
    stick.SetExternalDirection(Vec2(0, -1));
    // Writing zero on idle frames would wipe the (0, -1) within these steps.
    world.Step(2);
    EXPECT_EQ(stick.ExternalDirection(), Vec2(0, -1));
}

}  // namespace
}  // namespace uikit
