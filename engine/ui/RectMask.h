#pragma once
// Clips its object's subtree to its RectNode's rectangle: the renderer draws none of it outside
// the rectangle, and the pointer hits none of it there (a scroll view's viewport, so entries
// scrolled out of sight cannot be tapped).
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {
public:
    // True when `screen` (pixels) lies inside the clip rectangle; for screen-space canvases.
    bool ContainsScreenPoint(Vec2 screen) const;
};

}  // namespace engine
