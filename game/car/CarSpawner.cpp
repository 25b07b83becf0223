/*
 * Finds the car pool once at creation and draws a random car from it on each request. A request
 * gives null when no usable car comes out, so the caller has to expect that; otherwise the car is
 * already out of the pool and standing at the spawner.
 */
#include "game/car/CarSpawner.h"

#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/queue/QueueObject.h"

namespace game {

void CarSpawner::OnCreate() {
    carPool = corelib::SceneObjectPool::GetSceneObjectPool(kCarPoolName);
    if (!carPool)
        std::fprintf(stderr,
                     "warning: car spawner \"%s\" finds no pool component named \"%.*s\"; it "
                     "spawns no cars\n",
                     Name().c_str(), static_cast<int>(kCarPoolName.size()), kCarPoolName.data());
}

// The point is ignored: a car starts at the spawner whichever place it is meant for.
QueueObject* CarSpawner::CreateObject(ObjectQueuePoint& /*point*/) {
    corelib::SceneObjectPool* pool = carPool.Get();
    if (!pool)
        return nullptr;
    corelib::PoolObject* car = pool->TakeRandom();
    if (!car)
        return nullptr;
    QueueObject* queueObject = car->GetComponent<QueueObject>();
    if (!queueObject) {
        // Warned once: the routine would draw such a car again every frame.
        if (!warnedNotQueueObject)
            std::fprintf(stderr,
                         "warning: car \"%s\" of \"%.*s\" has no queue object on its root; it "
                         "is given back and not spawned\n",
                         car->Name().c_str(), static_cast<int>(kCarPoolName.size()),
                         kCarPoolName.data());
        warnedNotQueueObject = true;
        // The car has already left the pool, so without this each failed draw would leave one
        // fewer to take.
        car->Return();
        return nullptr;
    }
    car->GetNode().SetPosition(GetNode().Position());
    return queueObject;
}

}  // namespace game
