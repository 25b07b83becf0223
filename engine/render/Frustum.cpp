/*
 * Derives six planes from a matrix and tests boxes against each in turn.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum() {
    // Zero normals turn the test into 1 < 0, so no box is rejected.
    planes_.fill(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix; each plane is row 3 plus or minus one of the others.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Frustum::Intersects(const Bounds& bounds) const {
    const Vec3 center = bounds.Center();
    const Vec3 extents = bounds.Extents();
    for (const Vec4& plane : planes_) {
        const Vec3 normal(plane);
        // The box's half-length along the normal. Planes need no normalising, as both sides of the
        // comparison scale alike.
        const float reach = glm::dot(extents, glm::abs(normal));
        if (glm::dot(normal, center) + plane.w < -reach)
            return false;
    }
    return true;
}

}  // namespace engine
