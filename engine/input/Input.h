#pragma once
// Keys and pointer as the game sees them during one frame.
//
// Backends (desktop window, autopilot) and tests feed raw states at any time with SetKeyState,
// SetPointer, SetPointerPosition and SetMouseButtonState. Once a frame, before any game code
// runs, the frame loop calls BeginFrame, which turns what was fed since the last call into this
// frame's states; the readers return those same states for the whole frame. Each frame shows at
// most one edge per key or button, and an edge that did not fit shows in the next frame: a press
// and release between two frames reads as held, with its down edge, for one frame and as its up
// edge in the next; a release and press between frames reads as one frame up.
//
// The pointer is mouse button 0: the left mouse button on a desktop, the touch on a phone.
// Positions are screen pixels with the origin at the bottom left and y up.
//
// Not thread-safe: feed and read from the main thread only. Nothing here allocates.
#include "engine/input/Key.h"
#include "engine/math/Types.h"

namespace engine {

class Input {
public:
    Input() = delete;

    // Mouse buttons 0 (pointer / left), 1 (right) and 2 (middle); other indices are an error.
    static constexpr int kMouseButtonCount = 3;

    // True in the frame in which key went down.
    static bool GetKeyDown(Key key);
    // True in every frame in which key is held, the frame of its down edge included.
    static bool GetKey(Key key);
    // True in the frame after its last held frame, i.e. the frame in which key came up.
    static bool GetKeyUp(Key key);

    // The same three for mouse button `button` (0 is the pointer).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);

    // Pointer position in screen pixels (origin bottom left, y up) as it was at BeginFrame.
    static Vec2 MousePosition();

    // Feeds the raw state of key; repeats of the same state are ignored.
    static void SetKeyState(Key key, bool down);
    // Feeds the pointer (mouse button 0) state and position, screen pixels, origin bottom left.
    static void SetPointer(bool down, Vec2 position);
    // Feeds a pointer move that does not change the button state.
    static void SetPointerPosition(Vec2 position);
    // Feeds the raw state of mouse button `button`.
    static void SetMouseButtonState(int button, bool down);

    // Publishes what was fed since the last call as this frame's states; once per frame,
    // before game code reads input.
    static void BeginFrame();

    // Forgets everything: all keys and buttons up, no pending edges, position (0, 0).
    static void Reset();
};

}  // namespace engine
