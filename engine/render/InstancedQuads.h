#pragma once
// Many small quads in one call: a unit quad (corners -0.5..0.5, at attribute location 0 as
// vec2) drawn once per instance record of `vec4PerInstance` vec4s (locations 1, 2, ...). The
// records go up through a fixed StreamBuffer of Capacity() instances; callers flush their
// staging into Draw when it is full. The caller's shader turns corner and record into a
// position; blob shadows and particles share this.
#include <cstddef>
#include <cstdint>

#include "engine/render/RenderStats.h"
#include "engine/render/StreamBuffer.h"

namespace engine {

class InstancedQuads {
public:
    InstancedQuads() = default;
    ~InstancedQuads();
    InstancedQuads(const InstancedQuads&) = delete;
    InstancedQuads& operator=(const InstancedQuads&) = delete;

    // Needs a current context.
    void Create(int vec4PerInstance, size_t capacity);
    size_t Capacity() const { return capacity_; }
    // Draws `count` (at most Capacity()) records with the program in use.
    void Draw(const void* records, size_t count, RenderStats& stats);

private:
    StreamBuffer stream_;
    uint32_t vertexArray_ = 0;
    uint32_t corners_ = 0;
    int vec4PerInstance_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine
