#pragma once
// An axis-aligned box in world space, given by its lowest and highest corners.
// Closed: boxes that only share a face, an edge or a corner overlap.
#include "engine/math/Types.h"

namespace engine {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
};

}  // namespace engine
