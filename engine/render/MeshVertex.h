#pragma once
// One corner of a mesh triangle as the GPU reads it (32 bytes, tightly packed).
#include "engine/math/Types.h"

namespace engine {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

static_assert(sizeof(MeshVertex) == 32, "the vertex layout in MeshPass expects 32 tight bytes");

}  // namespace engine
