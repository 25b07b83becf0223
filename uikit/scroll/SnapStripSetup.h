#pragma once
#include <string>

#include "engine/math/Types.h"
#include "uikit/scroll/ScrollRectSnap.h"

namespace uikit {

// What SnapStripBuilder makes: a strip `size` large (centred on its parent unless moved) whose
// elements are `elementSize` large, `spacing` apart, the centred one at full size and the others
// shrunk by the scale effect (when `minScale` < 1).
struct SnapStripSetup {
    std::string name = "Snap Strip";
    engine::Vec2 size{1080.0f, 480.0f};
    engine::Vec2 elementSize{320.0f, 320.0f};
    float spacing = 40.0f;
    ScrollRectSnap::Direction direction = ScrollRectSnap::Direction::Horizontal;
    ScrollRectSnap::TransitionMode transitionMode = ScrollRectSnap::TransitionMode::Free;
    float smoot = 1.0f;
    float minScale = 0.5f;
    float scaleFactor = 1.0f;
    // Hide what lies outside the strip's rectangle.
    bool clip = true;
};

}  // namespace uikit
