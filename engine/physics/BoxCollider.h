#pragma once
// A box collider: Size is the full extent along the node's local axes, centred
// on Center. Under rotation the box is approximated by the world axis-aligned
// box that encloses the rotated one, so a turned box reaches a little further
// at its corners than the real box would; unrotated (and 90-degree turned)
// boxes are exact.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size) {
        size_ = size;
        ShapeChanged();
    }

    WorldShape GetWorldShape() const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
