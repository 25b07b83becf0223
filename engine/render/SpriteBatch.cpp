/*
 * Gathers quads in staging_ and turns them into indexed draw calls. Create comes first; each pass
 * is then Begin, quads and clip changes, and End. Quad and the clip methods call Flush when what
 * has gathered can no longer share a draw with what follows. The current texture is held only by
 * address, so it must outlive the flush that draws it.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"

namespace engine {
namespace {

constexpr size_t kVerticesPerQuad = 4;

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Clamps each channel to 0..1 and rounds it to a byte, so (1, 0.5, 0, 1) becomes 0xFF0080FF.
// Without the clamp, a channel above 1 would spill into its neighbour's bits.
uint32_t Pack(const Vec4& color) {
    auto channel = [](float v, int shift) {
        const float clamped = std::clamp(v, 0.0f, 1.0f);
        return static_cast<uint32_t>(std::lround(clamped * 255.0f)) << shift;
    };
    // Bytes in memory order r, g, b, a on a little-endian machine.
    return channel(color.x, 0) | channel(color.y, 8) | channel(color.z, 16) | channel(color.w, 24);
}

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

SpriteBatch::~SpriteBatch() {
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
    if (indices_)
        glDeleteBuffers(1, &indices_);
}

bool SpriteBatch::Create() {
    if (!program_.Build("sprite", kVertex, kFragment))
        return false;
    matrix_ = program_.Uniform("uMatrix");
    texture_ = program_.Uniform("uTexture");
    vertices_.Create(kMaxQuads * kVerticesPerQuad * sizeof(Vertex));
    staging_.reserve(kMaxQuads * kVerticesPerQuad);

    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    // Two triangles share the diagonal from corner 0 to corner 2, so quad 1 gives 4, 5, 6, 4, 6,
    // 7. The largest index is 2047 * 4 + 3 = 8191, which fits 16 bits; a larger kMaxQuads must
    // keep to that limit.
    for (size_t q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<uint16_t>(q * kVerticesPerQuad);
        for (uint16_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(base + corner);
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertexArray_);
    // The vertex array records this binding, so Flush gets the indices by binding vertexArray_
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    return true;
}

void SpriteBatch::Begin(const Mat4& matrix, bool depthTested, GpuResources& gpu,
                        RenderStats& stats) {
    gpu_ = &gpu;
    stats_ = &stats;
    current_ = nullptr;
    staging_.clear();
    program_.Use();
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Quads leave the depth buffer as it is, so overlapping ones blend in the order they were
    // added.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::Quad(const Texture& texture, const std::array<Vec3, 4>& corners,
                       const std::array<Vec2, 4>& uvs, const Vec4& color) {
    // Checked before the pushes, so that a quad's four vertices stay in one draw. The first quad
    // after Begin also comes here, since current_ is null, and its Flush finds nothing to draw.
    if (&texture != current_ || staging_.size() + kVerticesPerQuad > staging_.capacity()) {
        Flush();
        current_ = &texture;
    }
    const uint32_t packed = Pack(color);
    for (size_t i = 0; i < kVerticesPerQuad; ++i) staging_.push_back({corners[i], uvs[i], packed});
}

void SpriteBatch::SetClip(const Rect& pixels) {
    Flush();
    // Rounds outwards to keep partly covered pixels: 10.4 to 20.2 becomes start 10, size 11. The
    // size stops at 0 because glScissor rejects negative ones.
    const Vec2 min = glm::floor(pixels.Min());
    const Vec2 size = glm::max(glm::ceil(pixels.Max()) - min, Vec2(0.0f));
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(min.x), static_cast<GLint>(min.y), static_cast<GLsizei>(size.x),
              static_cast<GLsizei>(size.y));
}

void SpriteBatch::ClearClip() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
}

void SpriteBatch::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so a later depth clear would do nothing if it stayed off.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SpriteBatch::Flush() {
    if (staging_.empty() || !current_) {
        staging_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, gpu_->TextureFor(*current_));
    glBindVertexArray(vertexArray_);
    vertices_.Upload(staging_.data(), staging_.size() * sizeof(Vertex));
    constexpr GLsizei stride = sizeof(Vertex);
    // An attribute pointer captures the buffer bound at that moment, and Upload binds the next one
    // of the ring, so the pointers are set again for each draw.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
    const size_t quads = staging_.size() / kVerticesPerQuad;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++stats_->drawCalls;
    stats_->sprites += static_cast<int>(quads);
    staging_.clear();
}

}  // namespace engine
