#include "corelib/pooling/PoolObject.h"

#include "engine/scene/SceneObject.h"

namespace corelib {

void PoolObject::Spawn() {
    isReturned = false;
    GetNode().SetParent(nullptr);
    onSpawnEvent.Invoke();
    OnSpawn();
    Object().SetActive(true);
}

bool PoolObject::Return() {
    if (isReturned)
        return false;
    isReturned = true;
    onReturnEvent.Invoke();
    OnReturn();
    Object().SetActive(false);
    if (!pool) {
        // Not made by a pool: nowhere to store it, so it is only switched off.
        return false;
    }
    return pool->Return(*this);
}

}  // namespace corelib
