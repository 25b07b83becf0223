#pragma once
// The evening sky: one full-screen triangle behind everything, coloured by the height of the
// view ray through each pixel (ground colour below the horizon, a warm band at it, deep blue
// overhead), so the horizon sits where the camera really sees it.
#include "engine/math/Types.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Needs a current context; false when the shader does not build.
    bool Create();
    void Draw(const Mat4& viewProjection, const Vec3& cameraPosition,
              const RenderSettings& settings, RenderStats& stats);

private:
    ShaderProgram program_;
    uint32_t vertexArray_ = 0;
    int inverseViewProjection_ = -1;
    int cameraPosition_ = -1;
    int zenith_ = -1;
    int horizon_ = -1;
    int ground_ = -1;
};

}  // namespace engine
