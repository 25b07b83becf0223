#include "engine/physics/Collider.h"

#include "engine/physics/ContactSystem.h"

namespace engine {

void Collider::OnEnabled() {
    ContactSystem::Instance().Add(*this);
}

void Collider::OnDisabled() {
    ContactSystem::Instance().Remove(*this);
}

// Destruction disables first, so this only guards against a path that skips it.
void Collider::OnDestroyed() {
    ContactSystem::Instance().Remove(*this);
}

}  // namespace engine
