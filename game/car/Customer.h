#pragma once
// A customer figure seated in a car. Figures come from the customer pools and go back to them
// when their car is prepared for its next visit; the car reaches the pool through this
// component.
#include "engine/scene/Component.h"

namespace corelib {
class PoolObject;
}

namespace game {

class Customer : public engine::Component {
public:
    // The figure's PoolObject on its own object; null for a figure not made by a pool (or
    // before the figure is created).
    corelib::PoolObject* PoolObject() const { return poolObject; }

    void OnCreate() override;

private:
    corelib::PoolObject* poolObject = nullptr;
};

}  // namespace game
