#pragma once
// Soft blob shadows: a dark, round-edged quad on the shadow plane under each renderer that
// casts one, blended over the ground after the opaque surfaces. Darkness and size come from
// the RenderQueue (which fades them with height); all blobs go in as few calls as the fixed
// instance buffer allows.
#include "engine/math/Types.h"
#include "engine/render/InstancedQuads.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class ShadowPass {
public:
    static constexpr size_t kMaxShadowsPerFlush = 1024;

    // Needs a current context; false when the shader does not build.
    bool Create();
    void Draw(const RenderQueue& queue, const Mat4& viewProjection, RenderStats& stats);

private:
    ShaderProgram program_;
    InstancedQuads quads_;
    int viewProjection_ = -1;
};

}  // namespace engine
