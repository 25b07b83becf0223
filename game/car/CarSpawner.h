#pragma once
// Feeds the box offices' lines with customer cars taken from the pool component named
// kCarPoolName.
//
// What a car template must provide: a root with a PoolObject and a QueueObject (the car's own
// controller). The car is taken with TakeRandom, so its preparation for a new visit runs on
// its PoolObject's spawn event, before it is activated and while it still stands where it was
// left. The spawner then puts it at the spawner's world position (its rotation stays as it
// was), makes it the holder of the free place and calls GoQueuePoint(place, false) on it:
// from there on the car drives to place.Position() on its own and sets IsArrived once it
// stands there facing along the line.
#include <string_view>

#include "corelib/pooling/SceneObjectPool.h"
#include "engine/scene/Handle.h"
#include "game/queue/QueueObjectSpawnerBase.h"

namespace game {

class CarSpawner : public QueueObjectSpawnerBase {
public:
    static constexpr std::string_view kCarPoolName = "Car Pool";

    // A random car from the car pool, at the spawner; null when there is no car pool, the
    // drawn pool is empty, or the drawn car is not a QueueObject (it goes back to its pool).
    QueueObject* CreateObject(ObjectQueuePoint& point) override;

    void OnCreate() override;

private:
    // Looked up once at creation; pools are created before every ordinary component.
    engine::Handle<corelib::SceneObjectPool> carPool;
    bool warnedNotQueueObject = false;
};

}  // namespace game
