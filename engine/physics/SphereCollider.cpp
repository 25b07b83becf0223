/*
 * Builds the collider's world sphere from its node's matrix on each call.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

WorldShape SphereCollider::GetWorldShape() const {
    const Mat4& toWorld = GetNode().LocalToWorld();
    const Vec3 center(toWorld * Vec4(Center(), 1.0f));
    // Column lengths are the axis scales: (1, 3, 2) turns radius 0.5 into 1.5.
    const float scale = std::max({glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])),
                                  glm::length(Vec3(toWorld[2]))});
    return WorldShape::Sphere(center, std::abs(radius_) * scale);
}

}  // namespace engine
