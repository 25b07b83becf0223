/*
 * Keeps the PoolObject found on the figure's own object at creation.
 */
#include "game/car/Customer.h"

#include "corelib/pooling/PoolObject.h"
#include "engine/scene/SceneObject.h"

namespace game {

void Customer::OnCreate() {
    poolObject = GetComponent<corelib::PoolObject>();
}

}  // namespace game
