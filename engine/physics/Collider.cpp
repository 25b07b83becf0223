#include "engine/physics/Collider.h"

#include <cassert>

#include "engine/physics/ContactSystem.h"

namespace engine {

// Each setter tells the contact system, which looks again only at colliders it was told about.
void Collider::SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    ContactSystem::Instance().Touch(*this);
}

void Collider::SetLayer(int layer) {
    assert(layer >= 0 && layer < kLayerCount && "Collider::SetLayer takes a layer from 0 to 31");
    layer_ = static_cast<uint8_t>(layer & (kLayerCount - 1));
    ContactSystem::Instance().Touch(*this);
}

void Collider::SetContactMask(uint32_t mask) {
    contactMask_ = mask;
    ContactSystem::Instance().Touch(*this);
}

void Collider::ShapeChanged() {
    ++shapeVersion_;
    ContactSystem::Instance().Touch(*this);
}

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
