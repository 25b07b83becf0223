#pragma once
// Where a frame is seen from: the camera's matrices and axes, and the framebuffer drawn into.
#include "engine/math/Types.h"
#include "engine/render/PixelSize.h"

namespace engine {

struct RenderView {
    Mat4 viewProjection{1.0f};
    Vec3 position{0.0f};
    Vec3 right{kWorldRight};
    Vec3 up{kWorldUp};
    Vec3 forward{kWorldForward};
    PixelSize viewport;
};

}  // namespace engine
