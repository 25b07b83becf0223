/*
 * Builds boxes and spheres and tests two of them for overlap. Overlaps picks one of three pair
 * tests by kind, and each compares with <=, so that touching counts.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>

namespace engine {

WorldShape WorldShape::Box(const Vec3& center, const Vec3& halfExtents) {
    return WorldShape(Kind::Box, center, glm::abs(halfExtents));
}

WorldShape WorldShape::Sphere(const Vec3& center, float radius) {
    // The radius fills all three half extents, so Bounds() needs no separate case for spheres.
    return WorldShape(Kind::Sphere, center, Vec3(std::abs(radius)));
}

bool WorldShape::IsFinite() const {
    // x - x is 0 for every finite x and NaN for NaN and both infinities.
    const Vec3 c = center_ - center_;
    const Vec3 h = half_ - half_;
    return c.x == 0.0f && c.y == 0.0f && c.z == 0.0f && h.x == 0.0f && h.y == 0.0f && h.z == 0.0f;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (kind_ == Kind::Box && other.kind_ == Kind::Box)
        return BoxBox(*this, other);
    if (kind_ == Kind::Sphere && other.kind_ == Kind::Sphere)
        return SphereSphere(*this, other);
    // The kinds differ here, so exactly one shape is the sphere, and it goes first.
    return kind_ == Kind::Sphere ? SphereBox(*this, other) : SphereBox(other, *this);
}

bool WorldShape::BoxBox(const WorldShape& a, const WorldShape& b) {
    // Centres 3 apart with half extents 1 and 2 give a gap of 0, a touch.
    const Vec3 gap = glm::abs(a.center_ - b.center_) - (a.half_ + b.half_);
    return gap.x <= 0.0f && gap.y <= 0.0f && gap.z <= 0.0f;
}

bool WorldShape::SphereSphere(const WorldShape& a, const WorldShape& b) {
    const Vec3 d = a.center_ - b.center_;
    const float reach = a.Radius() + b.Radius();
    return glm::dot(d, d) <= reach * reach;
}

bool WorldShape::SphereBox(const WorldShape& sphere, const WorldShape& box) {
    // Distance from the sphere's centre to the nearest point of the box, per axis.
    const Vec3 outside = glm::max(glm::abs(sphere.center_ - box.center_) - box.half_, Vec3(0.0f));
    const float r = sphere.Radius();
    // A centre inside the box gives (0, 0, 0), so even radius 0 overlaps.
    return glm::dot(outside, outside) <= r * r;
}

}  // namespace engine
