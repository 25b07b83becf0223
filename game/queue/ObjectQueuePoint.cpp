/*
 * Keeps a spot in queue-local space, converts it on request and reads arrival from the holder.
 */
#include "game/queue/ObjectQueuePoint.h"

#include <cassert>

#include "engine/scene/Node.h"
#include "game/queue/ObjectQueue.h"

namespace game {

ObjectQueuePoint::ObjectQueuePoint(game::ObjectQueue& queue, const engine::Vec3& position)
    : objectQueue(&queue), position(position) {}

engine::Vec3 ObjectQueuePoint::Position() const {
    // With a Space of 2, place 3 is stored as (0, 0, -6) and turns with the node.
    return objectQueue->GetNode().TransformPoint(position);
}

bool ObjectQueuePoint::IsArrived() const {
    const game::QueueObject* holder = QueueObject.Get();
    return holder && holder->IsArrived;
}

void ObjectQueuePoint::GoPoint(game::QueueObject& queueObject, bool now) {
    assert((!QueueObject || QueueObject.Get() == &queueObject) &&
           "GoPoint on a place held by another object would drop that object from the line: "
           "take a free place from GetAvailablePoint");
    // The holder is set first, so GoQueuePoint runs with the line already updated, as in
    // UpdateOrder.
    QueueObject = &queueObject;
    queueObject.GoQueuePoint(*this, now);
}

}  // namespace game
