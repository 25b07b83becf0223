#pragma once
// The outline of an obstacle or walkable area in its node's local space. Only
// the footprint on the ground counts: the grid has one floor, so a shape
// blocks its cells whatever its height.
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

enum class NavShapeType : uint8_t { Box, Cylinder };

struct NavShape {
    NavShapeType type = NavShapeType::Box;
    Vec3 center{0.0f};    // local to the node
    Vec3 size{1.0f};      // box: full extents; x and z are used
    float radius = 0.5f;  // cylinder: radius, scaled by the larger of the node's x and z scale

    static NavShape Box(const Vec3& center, const Vec3& size) {
        return {NavShapeType::Box, center, size, 0.0f};
    }
    static NavShape Cylinder(const Vec3& center, float radius) {
        return {NavShapeType::Cylinder, center, Vec3(0.0f), radius};
    }
};

}  // namespace engine
