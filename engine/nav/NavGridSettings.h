#pragma once
// Where the navigation grid lies and how fine it is. Applied by NavGrid::Rebuild.
#include "engine/math/Types.h"

namespace engine {

struct NavGridSettings {
    Vec3 center{0.0f};         // middle of the covered area; y is the height of the walking plane
    Vec2 size{80.0f, 80.0f};   // extent along world x (size.x) and world z (size.y), in units
    float cellSize = 0.25f;    // edge of a square cell, in units
    float agentRadius = 0.3f;  // obstacles grow by this much so an agent's centre keeps clear
    // Cells one path search may open (0 means every cell): a bound on the cost of
    // a query, far above what a path across a site needs.
    int maxSearchNodes = 8192;
};

}  // namespace engine
