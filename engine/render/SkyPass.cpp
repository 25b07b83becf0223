/*
 * Paints the sky gradient behind the scene with a single triangle and no vertex data. The fragment
 * shader turns each pixel back into a world direction through the inverse view-projection and
 * picks its colour from the height of that direction. Draw must run before the scene's surfaces,
 * because it ignores depth and covers the whole viewport.
 */
#include "engine/render/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"

namespace engine {
namespace {

// Indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), whose triangle contains the
// whole -1 to 1 square.
const char* kVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle covering the screen, from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float h = direction.y;
    vec3 above = mix(uHorizon, uZenith, pow(smoothstep(0.0, 0.6, h), 0.7));
    vec3 below = mix(uHorizon, uGround, smoothstep(0.0, 0.08, -h));
    fragColor = vec4(h >= 0.0 ? above : below, 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
}

bool SkyPass::Create() {
    if (!program_.Build("sky", kVertex, kFragment))
        return false;
    inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    zenith_ = program_.Uniform("uZenith");
    horizon_ = program_.Uniform("uHorizon");
    ground_ = program_.Uniform("uGround");
    // Holds no attributes, but a core desktop context refuses to draw without a vertex array
    // bound.
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void SkyPass::Draw(const Mat4& viewProjection, const Vec3& cameraPosition,
                   const RenderSettings& settings, RenderStats& stats) {
    program_.Use();
    const Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(zenith_, 1, glm::value_ptr(settings.skyZenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(settings.skyHorizon));
    glUniform3fv(ground_, 1, glm::value_ptr(settings.skyGround));
    // The sky leaves the cleared depth untouched, so surfaces drawn later are not hidden by it.
    // These three settings stay in force after Draw, so a following pass sets what it needs.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

}  // namespace engine
