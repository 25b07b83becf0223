#pragma once
// A volume on a scene object that takes part in trigger contacts. The shape
// follows the node's world position, rotation and scale; see BoxCollider and
// SphereCollider for how each treats rotation and scale.
//
// A collider takes part while it is enabled and its object is active in the
// hierarchy and not being destroyed. When one of the two colliders of a
// contact is a trigger, every live component of both objects gets
// OnTriggerEnter(other collider) when the shapes start to overlap and
// OnTriggerExit(other collider) when they stop; shapes that only touch count
// as overlapping, and two colliders of one object never make a contact with
// each other. Each pair of colliders is its own contact, so an object with two
// colliders in a trigger hears two enters. A collider that stops taking
// part ends its contacts without any exit message to either side; once it
// takes part again and still overlaps, both sides get a new enter.
//
// Subclasses that override OnEnabled, OnDisabled or OnDestroyed must call the
// base hook, which registers with and leaves the ContactSystem.
#include <cstdint>

#include "engine/math/Types.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
public:
    // A trigger reports contacts; two colliders that are not triggers never do.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // Contact layer (0..31) and the layers this collider makes contacts with: a
    // pair is considered only when each collider's mask holds the other's layer,
    // so pairs nobody listens to never reach the shape tests.
    static constexpr int kLayerCount = 32;
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    uint32_t ContactMask() const { return contactMask_; }
    void SetContactMask(uint32_t mask);
    // The shape's centre in the node's local space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center) {
        center_ = center;
        ShapeChanged();
    }

    // The shape where the node is now.
    virtual WorldShape GetWorldShape() const = 0;
    // Changes with every change of the local shape; the node's own changes do not count.
    uint32_t ShapeVersion() const { return shapeVersion_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    // Every setter of a field that GetWorldShape reads calls this.
    void ShapeChanged();

private:
    friend class ContactSystem;

    Vec3 center_{0.0f};
    uint32_t shapeVersion_ = 0;
    bool isTrigger_ = false;
    uint8_t layer_ = 0;
    uint32_t contactMask_ = ~uint32_t{0};
    // Where the ContactSystem keeps this collider; serial 0 = not registered.
    uint32_t contactSlot_ = 0;
    uint32_t contactSerial_ = 0;
};

}  // namespace engine
