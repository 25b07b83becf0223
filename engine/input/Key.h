#pragma once
#include <cstdint>

namespace engine {

// The keys the game and the development aids read. Backends map their own key codes to these
// and drop the rest. Escape is also the phone's back key.
enum class Key : uint8_t {
    Space,
    Escape,
    Enter,
    Tab,
    Shift,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Count,  // number of keys; not a key
};

}  // namespace engine
