#pragma once
// The six planes of a view-projection (GL clip space, -w..w on every axis), for culling
// renderers by their world bounds.
#include <array>

#include "engine/math/Types.h"
#include "engine/render/Bounds.h"

namespace engine {

class Frustum {
public:
    // A frustum that keeps everything.
    Frustum();
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane (conservative near the corners).
    bool Intersects(const Bounds& bounds) const;

private:
    // (normal, distance), inside where dot(normal, p) + distance >= 0.
    std::array<Vec4, 6> planes_;
};

}  // namespace engine
