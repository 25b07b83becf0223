#pragma once
// The world-space shape of a collider for one frame: an axis-aligned box or a
// sphere. Shapes are closed sets, so shapes that only touch (a shared face, a
// sphere resting on a box) overlap; any gap, however small, separates them.
// A zero-size shape is a point and overlaps whatever contains it.
#include <cstdint>

#include "engine/math/Types.h"
#include "engine/physics/Aabb.h"

namespace engine {

class WorldShape {
public:
    enum class Kind : uint8_t { Box, Sphere };

    WorldShape() = default;
    // Negative extents or radii are taken by magnitude.
    static WorldShape Box(const Vec3& center, const Vec3& halfExtents);
    static WorldShape Sphere(const Vec3& center, float radius);

    Kind GetKind() const { return kind_; }
    const Vec3& Center() const { return center_; }
    // A box's half extents; (r, r, r) for a sphere of radius r.
    const Vec3& HalfExtents() const { return half_; }
    float Radius() const { return half_.x; }
    Aabb Bounds() const { return Aabb{center_ - half_, center_ + half_}; }
    // False when a NaN or an infinity got into the position or the size.
    bool IsFinite() const;

    bool Overlaps(const WorldShape& other) const;

private:
    WorldShape(Kind kind, const Vec3& center, const Vec3& half)
        : center_(center), half_(half), kind_(kind) {}

    static bool BoxBox(const WorldShape& a, const WorldShape& b);
    static bool SphereSphere(const WorldShape& a, const WorldShape& b);
    static bool SphereBox(const WorldShape& sphere, const WorldShape& box);

    Vec3 center_{0.0f};
    Vec3 half_{0.0f};
    Kind kind_ = Kind::Box;
};

}  // namespace engine
