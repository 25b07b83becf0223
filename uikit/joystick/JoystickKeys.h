#pragma once
// Steers a joystick from the keyboard: WASD and the arrow keys give the
// external direction, so desktop players move exactly as with a finger.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace uikit {

class Joystick;

class JoystickKeys : public engine::Component {
public:
    // Scene data: the stick to steer; by default the one on the same object.
    Joystick* Target = nullptr;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisabled() override;

    // The direction the held keys ask for (unit length or zero).
    static engine::Vec2 KeyDirection();

private:
    bool steering_ = false;  // whether the last frame set a direction
};

}  // namespace uikit
