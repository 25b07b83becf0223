#include "game/queue/QueueObjectSpawnerBase.h"

#include <cstddef>

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "game/queue/ObjectQueue.h"
#include "game/queue/ObjectQueuePoint.h"
#include "game/queue/QueueObject.h"

namespace game {

void QueueObjectSpawnerBase::Spawn(ObjectQueuePoint& point) {
    QueueObject* queueObject = CreateObject(point);
    if (!queueObject)
        return;
    point.QueueObject = queueObject;
    queueObject->GoQueuePoint(point, false);
}

void QueueObjectSpawnerBase::OnEnabled() {
    // The first start is left to OnStart, before the first frame, when every line of the
    // scene has been created.
    if (hasStarted)
        StartSpawning();
}

void QueueObjectSpawnerBase::OnStart() {
    hasStarted = true;
    StartSpawning();
}

void QueueObjectSpawnerBase::StartSpawning() {
    // Re-enabling the component alone finds the routine still running.
    if (!engine::RoutineScheduler::IsRunning(spawnRoutine))
        spawnRoutine = StartRoutine(SpawnRoutine());
}

engine::Routine QueueObjectSpawnerBase::SpawnRoutine() {
    for (;;) {
        // By index: the list may be edited while the routine waits.
        for (std::size_t i = 0; i < Queues.size(); ++i) {
            ObjectQueue* queue = Queues[i];
            if (!queue || !queue->IsActive())
                continue;
            ObjectQueuePoint* point = queue->GetAvailablePoint();
            if (!point)
                continue;
            Spawn(*point);
            if (point->QueueObject)
                co_await engine::Wait(kSpawnInterval);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
