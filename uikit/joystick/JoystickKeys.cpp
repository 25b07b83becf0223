#include "uikit/joystick/JoystickKeys.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "uikit/joystick/Joystick.h"

namespace uikit {

using engine::Input;
using engine::Key;

void JoystickKeys::OnCreate() {
    if (!Target) Target = GetComponent<Joystick>();
}

engine::Vec2 JoystickKeys::KeyDirection() {
    engine::Vec2 direction(0.0f);
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) direction.x += 1.0f;
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) direction.x -= 1.0f;
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) direction.y += 1.0f;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) direction.y -= 1.0f;
    const float length = glm::length(direction);
    return length > 0.0f ? direction / length : direction;
}

void JoystickKeys::OnFrame() {
    if (!Target) return;
    const engine::Vec2 direction = KeyDirection();
    const bool steering = direction != engine::Vec2(0.0f);
    // Only write while keys are held or on release, so others (the autopilot)
    // may set the external direction when no key is down.
    if (steering || steering_) Target->SetExternalDirection(direction);
    steering_ = steering;
}

void JoystickKeys::OnDisabled() {
    if (Target && steering_) Target->SetExternalDirection(engine::Vec2(0.0f));
    steering_ = false;
}

}  // namespace uikit
