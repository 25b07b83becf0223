#pragma once
// A sphere collider of Radius around Center. A node scaled unevenly keeps the
// sphere round, with the radius scaled by the largest of the three scales.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

    WorldShape GetWorldShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
