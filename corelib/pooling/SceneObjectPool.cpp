/*
 * Keeps ready-made copies of templates in named pools, so that taking one reuses an inactive
 * object where it can. A pool fills its stack once the component is created; Take pops a copy and
 * spawns it, and the copy's own Return brings it back through Pool::Return. Live components are
 * also listed in one shared registry, which finds them by object name.
 */
#include "corelib/pooling/SceneObjectPool.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include <fmt/format.h>

#include "corelib/pooling/PoolObject.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"

namespace corelib {

SceneObjectPool::Pool::Pool(std::string poolName, engine::ObjectTemplate resource,
                            std::int32_t instanceCount, bool allowNewInstance)
    : PoolName(std::move(poolName)),
      Resource(std::move(resource)),
      InstanceCount(instanceCount),
      AllowNewInstance(allowNewInstance) {}

int SceneObjectPool::Pool::StoredCount() const {
    return static_cast<int>(stack.size());
}

void SceneObjectPool::Pool::Init(SceneObjectPool& owner) {
    stack.clear();
    // A negative count would turn into a huge size when cast, so it is raised to 0; the loop below
    // then adds nothing.
    stack.reserve(static_cast<size_t>(std::max(InstanceCount, 0)));
    // The holder must exist before the first copy, since AddNewInstance builds under it.
    transform = &engine::SceneObject::Create(PoolName, &owner.GetNode());
    if (!Resource.Valid()) {
        std::fprintf(stderr, "warning: pool \"%s\" has no template to copy; it stays empty\n",
                     PoolName.c_str());
        return;
    }
    for (std::int32_t i = 0; i < InstanceCount; ++i) AddNewInstance();
}

void SceneObjectPool::Pool::AddNewInstance() {
    if (!Resource.Valid())
        return;
    // Built under the holder so the copy lands in the pool's scene, wherever the active one is.
    engine::SceneObject* holder = transform.Get();
    engine::SceneObject& copy = Resource.Instantiate(holder ? &holder->GetNode() : nullptr);
    PoolObject* poolObject = copy.GetComponent<PoolObject>();
    if (!poolObject) {
        assert(false && "a pool's Resource must build a root with a PoolObject: add one");
        std::fprintf(stderr, "warning: template of pool \"%s\" has no PoolObject; one is added\n",
                     PoolName.c_str());
        poolObject = &copy.AddComponent<PoolObject>();
    }
    // Needs the pool to be owned by a shared_ptr already, which AddPool sees to; the copy then
    // keeps its pool alive.
    poolObject->pool = shared_from_this();
    // A stored copy counts as returned, so a stray Return cannot store it twice.
    poolObject->isReturned = true;
    copy.SetActive(false);
    Store(copy);
    copy.SetName(fmt::format("{} {}", PoolName, instanceIndex));
    ++instanceIndex;
    stack.emplace_back(poolObject);
}

PoolObject* SceneObjectPool::Pool::Take() {
    // Copies destroyed while stored (by a scene unload, say) are dropped on the way.
    while (!stack.empty() && !stack.back()) stack.pop_back();
    if (stack.empty()) {
        if (!AllowNewInstance)
            return nullptr;
        // The new copy goes through the stack like the others and is popped below; the stack stays
        // empty only when the template is invalid.
        AddNewInstance();
        if (stack.empty())
            return nullptr;
        // With 2 copies both out, a third Take on a growing pool raises the count to 3.
        ++InstanceCount;
    }
    PoolObject* poolObject = stack.back().Get();
    // Popped before Spawn, whose listeners may take from this pool again and must not get the same
    // copy.
    stack.pop_back();
    poolObject->Spawn();
    return poolObject;
}

// Called from PoolObject::Return, which has already refused a second return and deactivated the
// copy.
bool SceneObjectPool::Pool::Return(PoolObject& poolObject) {
    if (!AllowNewInstance && StoredCount() > InstanceCount) {
        engine::SceneObject::Destroy(&poolObject.Object());
        return false;
    }
    Store(poolObject.Object());
    stack.emplace_back(&poolObject);
    return true;
}

void SceneObjectPool::Pool::Store(engine::SceneObject& copy) {
    engine::SceneObject* holder = transform.Get();
    const bool underHolder = holder && engine::Application::IsDevelopmentMode();
    copy.GetNode().SetParent(underHolder ? &holder->GetNode() : nullptr);
}

SceneObjectPool::Pool* SceneObjectPool::GetPool(std::string_view poolName) const {
    for (const std::shared_ptr<Pool>& pool : pools) {
        if (pool->PoolName == poolName)
            return pool.get();
    }
    return nullptr;
}

// Works before or after creation: earlier pools wait for OnCreate to fill them. The returned
// reference survives later additions, since a growing vector moves only the shared pointers.
SceneObjectPool::Pool& SceneObjectPool::AddPool(Pool pool) {
    pools.push_back(std::make_shared<Pool>(std::move(pool)));
    if (created)
        pools.back()->Init(*this);
    return *pools.back();
}

PoolObject* SceneObjectPool::Take(std::string_view poolName) {
    Pool* pool = GetPool(poolName);
    if (!pool) {
        std::fprintf(stderr, "warning: pool component \"%s\" has no pool named \"%.*s\"\n",
                     Object().Name().c_str(), static_cast<int>(poolName.size()), poolName.data());
        return nullptr;
    }
    return pool->Take();
}

PoolObject* SceneObjectPool::TakeRandom() {
    if (pools.empty())
        return nullptr;
    const int index = engine::Random::Range(0, PoolCount());
    // Null when the picked pool has nothing to give; no other pool is tried.
    return pools[static_cast<size_t>(index)]->Take();
}

SceneObjectPool* SceneObjectPool::GetSceneObjectPool(std::string_view name) {
    for (SceneObjectPool* pool : sceneObjectPools) {
        if (pool->Object().Name() == name)
            return pool;
    }
    return nullptr;
}

void SceneObjectPool::OnCreate() {
    sceneObjectPools.push_back(this);
    created = true;
    for (const std::shared_ptr<Pool>& pool : pools) pool->Init(*this);
}

void SceneObjectPool::OnDestroyed() {
    // Keeps GetSceneObjectPool from reading a destroyed component.
    std::erase(sceneObjectPools, this);
}

}  // namespace corelib
