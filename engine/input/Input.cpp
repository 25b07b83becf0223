#include "engine/input/Input.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace engine {

namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

// One key or button: the raw state fed by a backend, and the states published for the frame.
class ButtonState {
public:
    void Feed(bool down) {
        if (down == fed_) {
            return;
        }
        (down ? pressedSinceFrame_ : releasedSinceFrame_) = true;
        fed_ = down;
    }

    // A transition fed since the last frame wins over the fed state, so a tap or a quick
    // re-press shorter than a frame is not lost. One edge is published a frame; when the fed
    // state still differs afterwards, that difference is kept as the next frame's edge.
    void Publish() {
        heldBefore_ = held_;
        held_ = held_ ? (fed_ && !releasedSinceFrame_) : (fed_ || pressedSinceFrame_);
        pressedSinceFrame_ = fed_ && !held_;
        releasedSinceFrame_ = held_ && !fed_;
    }

    // Nothing fed, held or pending: publishing leaves it so.
    bool AtRest() const {
        return !fed_ && !pressedSinceFrame_ && !releasedSinceFrame_ && !held_ && !heldBefore_;
    }

    bool Down() const { return held_ && !heldBefore_; }
    bool Held() const { return held_; }
    bool Up() const { return !held_ && heldBefore_; }

private:
    bool fed_ = false;
    bool pressedSinceFrame_ = false;
    bool releasedSinceFrame_ = false;
    bool held_ = false;
    bool heldBefore_ = false;
};

struct InputState {
    std::array<ButtonState, kKeyCount> keys{};
    std::array<ButtonState, Input::kMouseButtonCount> buttons{};
    Vec2 fedPosition{0.0f};
    Vec2 position{0.0f};
    // Every key and button at rest, so a frame's publishing has nothing to do (most frames of
    // a headless run, and every frame between touches).
    bool atRest = true;
};

constinit InputState g_input{};

// nullptr (after an assert in debug builds) for a value that is not a key.
ButtonState* KeySlot(Key key) {
    const auto index = static_cast<size_t>(key);
    assert(index < kKeyCount && "Input: pass a real Key; Key::Count and cast values are not keys");
    return index < kKeyCount ? &g_input.keys[index] : nullptr;
}

// nullptr (after an assert in debug builds) for a button index out of range.
ButtonState* ButtonSlot(int button) {
    const bool valid = button >= 0 && button < Input::kMouseButtonCount;
    assert(valid && "Input: mouse buttons are 0 (pointer), 1 (right) and 2 (middle)");
    return valid ? &g_input.buttons[static_cast<size_t>(button)] : nullptr;
}

}  // namespace

bool Input::GetKeyDown(Key key) {
    const ButtonState* state = KeySlot(key);
    return state != nullptr && state->Down();
}

bool Input::GetKey(Key key) {
    const ButtonState* state = KeySlot(key);
    return state != nullptr && state->Held();
}

bool Input::GetKeyUp(Key key) {
    const ButtonState* state = KeySlot(key);
    return state != nullptr && state->Up();
}

bool Input::GetMouseButtonDown(int button) {
    const ButtonState* state = ButtonSlot(button);
    return state != nullptr && state->Down();
}

bool Input::GetMouseButton(int button) {
    const ButtonState* state = ButtonSlot(button);
    return state != nullptr && state->Held();
}

bool Input::GetMouseButtonUp(int button) {
    const ButtonState* state = ButtonSlot(button);
    return state != nullptr && state->Up();
}

Vec2 Input::MousePosition() {
    return g_input.position;
}

void Input::SetKeyState(Key key, bool down) {
    if (ButtonState* state = KeySlot(key)) {
        state->Feed(down);
        g_input.atRest = g_input.atRest && state->AtRest();
    }
}

void Input::SetPointer(bool down, Vec2 position) {
    SetPointerPosition(position);
    SetMouseButtonState(0, down);
}

void Input::SetPointerPosition(Vec2 position) {
    g_input.fedPosition = position;
}

void Input::SetMouseButtonState(int button, bool down) {
    if (ButtonState* state = ButtonSlot(button)) {
        state->Feed(down);
        g_input.atRest = g_input.atRest && state->AtRest();
    }
}

void Input::BeginFrame() {
    g_input.position = g_input.fedPosition;
    if (g_input.atRest) {
        return;
    }
    bool atRest = true;
    for (ButtonState& key : g_input.keys) {
        key.Publish();
        atRest = atRest && key.AtRest();
    }
    for (ButtonState& button : g_input.buttons) {
        button.Publish();
        atRest = atRest && button.AtRest();
    }
    g_input.atRest = atRest;
}

void Input::Reset() {
    g_input = InputState{};
}

}  // namespace engine
