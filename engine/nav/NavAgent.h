#pragma once
// Keeps its object on the walkable ground while something else steers it: a
// move by an offset slides along blocked cells instead of entering them.
#include "engine/math/Types.h"
#include "engine/nav/NavStatus.h"
#include "engine/scene/Component.h"

namespace engine {

class NavAgent : public Component {
public:
    // Moves the object by `offset` on the ground (y ignored); the object ends on
    // the walking plane. On failure (no grid, no free ground near) it stays put.
    NavStatus Move(const Vec3& offset);
};

}  // namespace engine
