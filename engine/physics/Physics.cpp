/*
 * Forwards sphere queries to the contact system's single instance, keeping no state here.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/ContactSystem.h"

namespace engine {

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out) {
    return ContactSystem::Instance().OverlapSphere(center, radius, out);
}

}  // namespace engine
