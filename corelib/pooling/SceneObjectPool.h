#pragma once
// Named pools of ready-made, inactive copies of object templates, so objects
// spawned often (flying items, cars, customers) are reused instead of built and
// destroyed. A SceneObjectPool component owns its pools; every copy carries a
// PoolObject that knows its pool.
//
// Lifetime: pools are made (and pre-warmed with InstanceCount copies) when the
// component is created, which happens before every other component of a scene
// load (ExecutionOrder -1000), so any component may take copies from its own
// creation on. The component is listed in SceneObjectPools while it lives.
// A copy that is out when its component is destroyed keeps its pool alive and
// can still be returned to it.
//
// Placement: in development mode (our stand-in for the design tool) stored
// copies sit under a holder node named after their pool, to keep the tree
// readable; otherwise they stay at the scene root, where reparenting is free.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplate.h"

namespace corelib {

class PoolObject;

class SceneObjectPool : public engine::Component {
public:
    static constexpr int kExecutionOrder = -1000;

    // Copies of one template, taken last-in-first-out.
    class Pool : public std::enable_shared_from_this<Pool> {
    public:
        Pool() = default;
        // `resource` builds a root that carries a PoolObject.
        Pool(std::string poolName, engine::ObjectTemplate resource, std::int32_t instanceCount,
             bool allowNewInstance);

        std::string PoolName;             // the key of Take; names the holder and the copies
        engine::ObjectTemplate Resource;  // what is copied
        std::int32_t InstanceCount = 0;   // copies made at start, +1 per copy made on demand
        bool AllowNewInstance = false;    // an empty pool may make a copy on Take

        // Copies ready to be taken.
        int StoredCount() const;

    private:
        friend class SceneObjectPool;
        friend class PoolObject;

        void Init(SceneObjectPool& owner);
        void AddNewInstance();
        PoolObject* Take();
        bool Return(PoolObject& poolObject);
        // Under the holder in development mode, else at the scene root.
        void Store(engine::SceneObject& copy);

        engine::Handle<engine::SceneObject> transform;  // the holder, made by Init
        std::vector<engine::Handle<PoolObject>> stack;
        std::int32_t instanceIndex = 0;
    };

    int ExecutionOrder() const override { return kExecutionOrder; }

    // The first pool whose PoolName equals poolName (case-sensitive), or null.
    Pool* GetPool(std::string_view poolName) const;
    // Appends a pool; once the component is created the pool is made and pre-warmed at once,
    // before that (in a scene or template build) at creation with the others.
    Pool& AddPool(Pool pool);
    // A ready copy of the named pool, spawned; null when the pool is empty and may not grow,
    // or (with one warning line) when there is no pool of that name.
    PoolObject* Take(std::string_view poolName);
    // Take from a pool chosen uniformly at random (engine::Random); null without pools.
    PoolObject* TakeRandom();
    int PoolCount() const { return static_cast<int>(pools.size()); }

    // The first registered component whose scene object is named `name`, or null.
    static SceneObjectPool* GetSceneObjectPool(std::string_view name);
    // Every live pool component, in the order they were created.
    static const std::vector<SceneObjectPool*>& SceneObjectPools() { return sceneObjectPools; }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline std::vector<SceneObjectPool*> sceneObjectPools;

    std::vector<std::shared_ptr<Pool>> pools;
    bool created = false;
};

}  // namespace corelib

// Users of the pools always handle PoolObjects; PoolObject.h needs Pool, so it comes last.
#include "corelib/pooling/PoolObject.h"  // IWYU pragma: export
