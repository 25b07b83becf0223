#pragma once
// An axis-aligned box given by its lowest and highest corners: a mesh's extent in its own
// units, or a renderer's extent in the world.
#include "engine/math/Types.h"

namespace engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 Center() const { return (min + max) * 0.5f; }
    // Half-sizes along each axis.
    Vec3 Extents() const { return (max - min) * 0.5f; }
    Vec3 Size() const { return max - min; }

    // The smallest box holding this one and `point`.
    void Encapsulate(const Vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // The world box around this local box carried by an affine matrix.
    Bounds Transformed(const Mat4& matrix) const {
        const Vec3 center = Vec3(matrix * Vec4(Center(), 1.0f));
        const Vec3 extents = Extents();
        const Vec3 worldExtents = glm::abs(Vec3(matrix[0])) * extents.x +
                                  glm::abs(Vec3(matrix[1])) * extents.y +
                                  glm::abs(Vec3(matrix[2])) * extents.z;
        return {center - worldExtents, center + worldExtents};
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
