/*
 * Turns the particles of the given effects into records of position, size and colour and draws
 * them as instanced quads. Create must succeed before Draw is called. Draw sets the uniforms and
 * GL state once and fills staging_ across effect borders, so several effects can share a draw
 * call; Flush sends the batch and empties the array for the next.
 */
#include "engine/render/ParticlePass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Alpha is full up to r = 0.55, half at 0.775 and zero from 1 on, which makes the square quad look
// round.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float disc = 1.0 - smoothstep(0.55, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * disc);
}
)";

}  // namespace

bool ParticlePass::Create() {
    if (!program_.Build("particle", kVertex, kFragment))
        return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    right_ = program_.Uniform("uRight");
    up_ = program_.Uniform("uUp");
    quads_.Create(2, kMaxParticlesPerFlush);
    staging_.reserve(kMaxParticlesPerFlush);
    return true;
}

void ParticlePass::Draw(std::span<ParticleEffect* const> effects, const Mat4& viewProjection,
                        const Vec3& right, const Vec3& up, RenderStats& stats) {
    if (effects.empty())
        return;
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(right_, 1, glm::value_ptr(right));
    glUniform3fv(up_, 1, glm::value_ptr(up));
    glEnable(GL_DEPTH_TEST);
    // The depth test still hides particles behind opaque surfaces, but they write no depth
    // themselves, or the clear edge of one quad could cut out another drawn later behind it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    for (const ParticleEffect* effect : effects) {
        for (const Particle& particle : effect->Particles()) {
            if (staging_.size() == quads_.Capacity())
                Flush(stats);
            staging_.push_back(
                {Vec4(particle.position, effect->SizeOf(particle)), effect->ColorOf(particle)});
        }
    }
    Flush(stats);
    // The depth mask also governs glClear: left off, it would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ParticlePass::Flush(RenderStats& stats) {
    quads_.Draw(staging_.data(), staging_.size(), stats);
    stats.particles += static_cast<int>(staging_.size());
    staging_.clear();
}

}  // namespace engine
