/*
 * Draws a batch of quads with one instanced call. Create must run first: it sizes the stream and
 * builds the vertex array around the fixed corners. Draw then uploads the records and points the
 * instance attributes at them.
 */
#include "engine/render/InstancedQuads.h"

#include <algorithm>
#include <cassert>

#include "engine/math/Types.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

InstancedQuads::~InstancedQuads() {
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
    if (corners_)
        glDeleteBuffers(1, &corners_);
}

void InstancedQuads::Create(int vec4PerInstance, size_t capacity) {
    vec4PerInstance_ = vec4PerInstance;
    capacity_ = capacity;
    stream_.Create(capacity * static_cast<size_t>(vec4PerInstance) * sizeof(Vec4));
    // The order left, right, left, right from bottom to top lets four vertices form both triangles
    // as a strip.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &corners_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (int i = 0; i < vec4PerInstance; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(1 + i));
        // A divisor of 1 advances the attribute once per quad instead of once per corner.
        glVertexAttribDivisor(static_cast<GLuint>(1 + i), 1);
    }
    glBindVertexArray(0);
}

void InstancedQuads::Draw(const void* records, size_t count, RenderStats& stats) {
    assert(count <= capacity_ && "InstancedQuads::Draw: flush before the staging overflows");
    // Where asserts are compiled out, records beyond the capacity are dropped.
    count = std::min(count, capacity_);
    if (count == 0)
        return;
    const size_t stride = static_cast<size_t>(vec4PerInstance_) * sizeof(Vec4);
    glBindVertexArray(vertexArray_);
    stream_.Upload(records, count * stride);
    // Set after the upload, because each pointer records the array buffer bound at that time.
    // Attribute 1 + i starts i vec4s into the record.
    for (int i = 0; i < vec4PerInstance_; ++i) {
        glVertexAttribPointer(static_cast<GLuint>(1 + i), 4, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride),
                              Offset(static_cast<size_t>(i) * sizeof(Vec4)));
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    ++stats.drawCalls;
}

}  // namespace engine
