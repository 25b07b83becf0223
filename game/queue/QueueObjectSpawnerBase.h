#pragma once
// Keeps lines filled with new objects. One routine walks Queues in order, over and over: an
// active line with a free place gets one new object, then the routine waits kSpawnInterval
// before looking at the next line; after the last line it waits one frame and starts over. So
// every pass gives each active line at most one object, objects come at most one per
// interval, and a full or inactive line costs no waiting at all. A line is filled from its
// first free place, so a line that moved up gets its new object at the back.
//
// The routine runs while the spawner's object is active: it starts before the first frame and
// starts over from the first line whenever the object is activated again (deactivation ends
// it). Disabling only the component leaves it running.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectQueue;
class ObjectQueuePoint;
class QueueObject;

class QueueObjectSpawnerBase : public engine::Component {
public:
    // Game seconds the routine waits after each new object.
    static constexpr double kSpawnInterval = 1.0;

    // Scene data: the lines, in serving order. They live in the spawner's scene and outlive
    // it; a null entry is skipped.
    std::vector<ObjectQueue*> Queues;

    // A new object for `point`, placed where it should appear; null when none can be made now
    // (the place then stays free and the routine does not wait).
    virtual QueueObject* CreateObject(ObjectQueuePoint& point) = 0;
    // CreateObject, then make the new object the holder of `point` and send it there.
    virtual void Spawn(ObjectQueuePoint& point);

    void OnEnabled() override;
    void OnStart() override;

protected:
    QueueObjectSpawnerBase() = default;

private:
    void StartSpawning();
    engine::Routine SpawnRoutine();

    bool hasStarted = false;
    engine::RoutineHandle spawnRoutine;
};

}  // namespace game
