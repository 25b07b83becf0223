#pragma once
// What NavGrid::Raycast found along a segment.
#include "engine/math/Types.h"

namespace engine {

struct NavRaycastHit {
    bool hit = false;       // a blocked cell lies on the segment
    float fraction = 1.0f;  // share of the segment walked before the blocked cell (1 if no hit)
    Vec3 position{0.0f};    // the point reached, on the walking plane
    Vec3 normal{0.0f};      // the face of the blocked cell that was met (zero if no hit)
};

}  // namespace engine
