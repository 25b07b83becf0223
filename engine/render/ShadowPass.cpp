/*
 * Draws the queue's shadow blobs as instanced quads, blended over what is already in the
 * framebuffer. Create must succeed first, as it builds the program and the quad buffer that Draw
 * uses. Draw sets the depth and blend state it needs and afterwards restores depth writing and
 * GL_LESS and turns blending off.
 */
#include "engine/render/ShadowPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"

namespace engine {
namespace {

// Locations 1 and 2 take the two vectors of RenderQueue::ShadowInstance in order, so aSize.y is
// the extent along z.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterAlpha;
layout(location = 2) in vec4 aSize;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vAlpha;
void main() {
    // A hair above the plane so the ground under it never wins the depth test.
    vec3 world = vec3(aCenterAlpha.x + aCorner.x * aSize.x, aCenterAlpha.y + 0.02,
                      aCenterAlpha.z + aCorner.y * aSize.y);
    vCorner = aCorner * 2.0;
    vAlpha = aCenterAlpha.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full darkness up to half the radius, then a smooth fall to nothing at 1; at r = 0.75 half of
// vAlpha is left.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in float vAlpha;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float blob = 1.0 - smoothstep(0.5, 1.0, r);
    fragColor = vec4(0.08, 0.04, 0.12, vAlpha * blob);
}
)";

}  // namespace

bool ShadowPass::Create() {
    if (!program_.Build("shadow", kVertex, kFragment))
        return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    quads_.Create(2, kMaxShadowsPerFlush);
    return true;
}

void ShadowPass::Draw(const RenderQueue& queue, const Mat4& viewProjection, RenderStats& stats) {
    const auto shadows = queue.Shadows();
    if (shadows.empty())
        return;
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Blobs are tested against the scene but write no depth, so overlapping ones blend instead of
    // hiding each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // With a capacity of 1024, 2500 blobs go out as 1024, 1024 and 452.
    for (size_t i = 0; i < shadows.size(); i += quads_.Capacity()) {
        quads_.Draw(&shadows[i], std::min(quads_.Capacity(), shadows.size() - i), stats);
    }
    stats.shadows += static_cast<int>(shadows.size());
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
}

}  // namespace engine
