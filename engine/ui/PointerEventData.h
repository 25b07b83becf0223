#pragma once
// What the event system tells a handler about the pointer (the touch, or the left mouse
// button). Positions are screen pixels, origin bottom left. One instance lives in the event
// system for the whole press; handlers may read it and change the flags that are theirs to set.
#include "engine/math/Types.h"
#include "engine/scene/Handle.h"

namespace engine {

class PointerEventData {
public:
    Vec2 position{0.0f};       // where the pointer is this frame
    Vec2 pressPosition{0.0f};  // where the current press began
    Vec2 delta{0.0f};          // movement since the previous frame (0 in the frame of a press)

    // The object under the pointer when it was pressed (topmost graphic hit), the object that
    // took the press (a pointer-down or click handler, found from the hit upwards) and the
    // object that takes the drags (a drag handler, found the same way). Null when none, or
    // once destroyed.
    Handle<SceneObject> rawPointerPress;
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> pointerDrag;
    // The topmost graphic object under the pointer at the last hit test (press and release).
    Handle<SceneObject> pointerCurrentRaycast;

    bool dragging = false;  // the drag has begun (the threshold was passed)
    // Set to false in an initialize-potential-drag handler to begin the drag on the first
    // movement instead of after the drag threshold.
    bool useDragThreshold = true;
    // Still a click if released over the pressed object; cleared once a drag begins.
    bool eligibleForClick = false;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine
