#include "engine/physics/BoxCollider.h"

#include "engine/scene/Node.h"

namespace engine {

WorldShape BoxCollider::GetWorldShape() const {
    const Mat4& toWorld = GetNode().LocalToWorld();
    const Vec3 center(toWorld * Vec4(Center(), 1.0f));
    // Each local axis, scaled and turned into the world, adds its reach on every world axis.
    const Vec3 half = glm::abs(size_) * 0.5f;
    const Vec3 extents = glm::abs(Vec3(toWorld[0])) * half.x + glm::abs(Vec3(toWorld[1])) * half.y +
                         glm::abs(Vec3(toWorld[2])) * half.z;
    return WorldShape::Box(center, extents);
}

}  // namespace engine
