#pragma once
// Queries over the colliders that take part in contacts, at their nodes'
// current positions. Results go to caller-owned buffers; with a reserved
// buffer a query allocates nothing.
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider;

class Physics {
public:
    Physics() = delete;

    // Colliders (triggers included) whose shapes overlap or touch the sphere, in no
    // particular order; `out` is cleared first. Returns how many. A negative or
    // non-finite radius finds nothing.
    static int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out);
};

}  // namespace engine
