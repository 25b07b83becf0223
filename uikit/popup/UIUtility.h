#pragma once
// Keeping a UI rectangle inside another (the canvas): the element's anchored position is limited
// per axis so that its rectangle stays within the parent's. The element is expected to be
// anchored at one point. A positive offset lets it stand out past the edges by that much, a
// negative one keeps a margin. When the element is larger than the parent (the bounds cross) a
// position below the lower bound goes to it and any other to the upper bound.
#include "engine/math/Types.h"

namespace engine {
class RectNode;
}

namespace uikit {

class UIUtility {
public:
    UIUtility() = delete;

    static void ClampRect(const engine::RectNode& canvasRect, engine::RectNode& rect,
                          engine::Vec2 offset);
    static void ClampRect(const engine::RectNode& parentRect, engine::RectNode& rect) {
        ClampRect(parentRect, rect, engine::Vec2(0.0f));
    }
};

}  // namespace uikit
