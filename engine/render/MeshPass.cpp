/*
 * Draws a queue's batches with instancing, opaque ones first and transparent ones after. Create
 * must succeed before either draw. DrawOpaque sets the view and light uniforms, which stay in the
 * program for DrawTransparent, so the order within a frame matters. Both end in DrawBatches, which
 * switches material when it changes, uploads instance rows in chunks and points the mesh's vertex
 * array at the right place in the buffer.
 */
#include "engine/render/MeshPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// An instance is three vec4 rows of its world transform; the fourth row of an affine matrix is
// constant and is left out. The shader, the vertex arrays and the attribute loop below must agree
// on this count.
constexpr int kInstanceRows = 3;
constexpr size_t kInstanceBytes = sizeof(RenderQueue::MeshInstance);

// The version directive must be the very first text, so the literal starts with it. Locations 3 to
// 5 have to match GpuResources::kFirstInstanceLocation. As an example of the cofactor step, a
// scale of (2, 1, 1) turns the normal (1, 1, 0) into (1, 2, 0), still square to the slope (1, -1,
// 0), which has become (2, -1, 0).
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    // Normals go through the cofactor matrix (the inverse transpose up to a factor), which
    // keeps them square to faces under any scale; a mirroring scale flips its sign.
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float mirror = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
    vNormal = cofactor * aNormal * mirror;
    vWorld = world;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uFogRange holds the start distance and the reciprocal of the span. With haze from 100 to 300, a
// point 200 away gets (200 - 100) / 200 = 0.5, and an emission of 0.5 halves that to 0.25. Haze
// changes the colour but not the alpha.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // Emission blends from lit to the full colour at 1 and brightens beyond.
    float glow = min(uEmission, 1.0);
    vec3 lit = mix(albedo.rgb * (ambient + uSunColor * sun), albedo.rgb, glow) +
               albedo.rgb * max(uEmission - 1.0, 0.0);
    float haze = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    lit = mix(lit, uFogColor, haze * (1.0 - glow));
    fragColor = vec4(lit, albedo.a);
}
)";

// While a buffer is bound to GL_ARRAY_BUFFER, GL reads the attribute pointer as a byte offset into
// it.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

bool MeshPass::Create() {
    if (!program_.Build("mesh", kVertex, kFragment))
        return false;
    // Locations exist only once the program is linked, so they are looked up after Build and kept
    // for later frames.
    viewProjection_ = program_.Uniform("uViewProjection");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    sunDirection_ = program_.Uniform("uSunDirection");
    sunColor_ = program_.Uniform("uSunColor");
    ambientSky_ = program_.Uniform("uAmbientSky");
    ambientGround_ = program_.Uniform("uAmbientGround");
    fogColor_ = program_.Uniform("uFogColor");
    fogRange_ = program_.Uniform("uFogRange");
    color_ = program_.Uniform("uColor");
    emission_ = program_.Uniform("uEmission");
    uvTransform_ = program_.Uniform("uUvTransform");
    texture_ = program_.Uniform("uTexture");
    // Room for one full chunk, the largest upload DrawBatches makes.
    instances_.Create(kMaxInstancesPerFlush * kInstanceBytes);
    return true;
}

void MeshPass::DrawOpaque(const RenderQueue& queue, GpuResources& gpu, const RenderView& view,
                          const RenderSettings& settings, RenderStats& stats) {
    // The program must be in use before the uniforms are set, since glUniform calls write to the
    // current program.
    program_.Use();
    SetFrameUniforms(view.viewProjection, view.position, settings);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(texture_, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBatches(queue, 0, queue.OpaqueBatchCount(), gpu, stats);
}

void MeshPass::DrawTransparent(const RenderQueue& queue, GpuResources& gpu, RenderStats& stats) {
    // No transparent batches: leave before touching any GL state.
    if (queue.OpaqueBatchCount() == queue.Batches().size())
        return;
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // The depth test stays on so that opaque surfaces hide what is behind them, but without depth
    // writes blended surfaces don't cut each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatches(queue, queue.OpaqueBatchCount(), queue.Batches().size(), gpu, stats);
    // Depth writes must come back on, as the depth mask also governs clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MeshPass::SetFrameUniforms(const Mat4& viewProjection, const Vec3& cameraPosition,
                                const RenderSettings& settings) {
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
    // Normalizing a zero vector would give NaN and spoil the lighting, so a zero direction becomes
    // straight down.
    const Vec3 sun = glm::length(settings.sunDirection) > 0.0f
                         ? glm::normalize(settings.sunDirection)
                         : Vec3(0.0f, -1.0f, 0.0f);
    glUniform3fv(sunDirection_, 1, glm::value_ptr(sun));
    glUniform3fv(sunColor_, 1, glm::value_ptr(settings.sunColor));
    glUniform3fv(ambientSky_, 1, glm::value_ptr(settings.ambientSky));
    glUniform3fv(ambientGround_, 1, glm::value_ptr(settings.ambientGround));
    glUniform3fv(fogColor_, 1, glm::value_ptr(settings.fogColor));
    const float span = settings.fogEnd - settings.fogStart;
    // A span of 0 or less sends a factor of 0, which turns the haze off instead of dividing by
    // zero.
    glUniform2f(fogRange_, settings.fogStart, span > 0.0f ? 1.0f / span : 0.0f);
}

void MeshPass::SetMaterial(const Material& material, GpuResources& gpu) {
    glUniform4fv(color_, 1, glm::value_ptr(material.Color()));
    glUniform1f(emission_, material.Emission());
    const Vec2 scale = material.MainTextureScale();
    const Vec2 offset = material.MainTextureOffset();
    glUniform4f(uvTransform_, scale.x, scale.y, offset.x, offset.y);
    // Binds to the active texture unit, which both draw methods set to 0, the unit the sampler
    // reads.
    glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(*material.MainTexture()));
}

void MeshPass::DrawBatches(const RenderQueue& queue, size_t first, size_t last, GpuResources& gpu,
                           RenderStats& stats) {
    if (first >= last)
        return;
    const auto batches = queue.Batches();
    const auto instances = queue.Instances();
    // Relies on the batches' instances lying one after another in batch order, so the last batch
    // marks the end of the range.
    const size_t rangeEnd = batches[last - 1].firstInstance + batches[last - 1].instanceCount;
    // An empty chunk makes the first batch upload at once.
    size_t chunkBegin = 0;
    size_t chunkEnd = 0;
    uint32_t buffer = 0;
    const Material* bound = nullptr;
    for (size_t b = first; b < last; ++b) {
        const RenderQueue::Batch& batch = batches[b];
        if (batch.material != bound) {
            SetMaterial(*batch.material, gpu);
            bound = batch.material;
        }
        const GpuResources::GpuMesh& mesh = gpu.MeshFor(*batch.mesh, kInstanceRows);
        size_t done = 0;
        while (done < batch.instanceCount) {
            const size_t index = batch.firstInstance + done;
            // Chunks ignore batch borders. For batches of 1500 and 1000 instances the first chunk
            // holds 0 to 2047: it serves the first batch and 548 of the second, then a new chunk
            // brings the other 452. That makes two uploads and three draw calls.
            if (index >= chunkEnd) {
                chunkBegin = index;
                chunkEnd = std::min(index + kMaxInstancesPerFlush, rangeEnd);
                buffer = instances_.Upload(&instances[chunkBegin],
                                           (chunkEnd - chunkBegin) * kInstanceBytes);
            }
            const size_t count = std::min<size_t>(batch.instanceCount - done, chunkEnd - index);
            // The vertex array stores the attribute pointers, and each pointer captures the buffer
            // bound at that moment, so both binds come first. The pointers are set again for each
            // draw because OpenGL ES 3.0 has no base-instance argument to start further into the
            // buffer.
            glBindVertexArray(mesh.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            for (int row = 0; row < kInstanceRows; ++row) {
                glVertexAttribPointer(GpuResources::kFirstInstanceLocation + row, 4, GL_FLOAT,
                                      GL_FALSE, kInstanceBytes,
                                      Offset((index - chunkBegin) * kInstanceBytes +
                                             static_cast<size_t>(row) * sizeof(Vec4)));
            }
            glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, static_cast<GLsizei>(count));
            ++stats.drawCalls;
            stats.triangles += mesh.vertexCount / 3 * static_cast<int>(count);
            done += count;
        }
        ++stats.meshBatches;
        stats.meshInstances += static_cast<int>(batch.instanceCount);
    }
    // Unbinding keeps later attribute calls elsewhere from altering the last mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace engine
