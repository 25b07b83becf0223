#pragma once
// The component on every pooled copy: it knows its pool, and tells listeners
// when it is taken out (before it becomes active, still where it was left) and
// when it is given back (before it is deactivated).
#include <memory>

#include "corelib/pooling/SceneObjectPool.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace corelib {

class PoolObject : public engine::Component {
public:
    engine::Event<>& OnSpawnEvent() { return onSpawnEvent; }
    engine::Event<>& OnReturnEvent() { return onReturnEvent; }

    // Gives the copy back: raises the return event, deactivates it and stores it. False when it
    // was already returned (nothing happens then), or when the pool had no room and destroyed it.
    virtual bool Return();

    // True between Return and the next Take.
    bool IsReturned() const { return isReturned; }
    // The pool this copy belongs to; null for an object not made by a pool.
    const SceneObjectPool::Pool* OwnerPool() const { return pool.get(); }

protected:
    virtual void OnSpawn() {}
    virtual void OnReturn() {}

private:
    friend class SceneObjectPool::Pool;

    // Taken out: detached to the scene root, announced, then activated.
    void Spawn();

    std::shared_ptr<SceneObjectPool::Pool> pool;
    engine::Event<> onSpawnEvent;
    engine::Event<> onReturnEvent;
    bool isReturned = false;
};

}  // namespace corelib
