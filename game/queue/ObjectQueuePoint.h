#pragma once
// One place of an ObjectQueue: a fixed spot in the line's own frame and the object, if any,
// that holds it. Places are made by their queue when it is created and live as long as it
// does, at fixed addresses, so holders and the venues that serve them may keep pointers to
// them.
#include "engine/math/Types.h"
#include "engine/scene/Handle.h"
#include "game/queue/QueueObject.h"

namespace game {

class ObjectQueue;

class ObjectQueuePoint {
public:
    ObjectQueuePoint(game::ObjectQueue& queue, const engine::Vec3& position);
    // A copy would be a second place with the same holder.
    ObjectQueuePoint(const ObjectQueuePoint&) = delete;
    ObjectQueuePoint& operator=(const ObjectQueuePoint&) = delete;
    ObjectQueuePoint(ObjectQueuePoint&&) = default;

    // The line this place belongs to.
    game::ObjectQueue& ObjectQueue() const { return *objectQueue; }

    // The object that holds this place; null when the place is free. A holder that has been
    // destroyed reads as null, so its place counts as free again.
    engine::Handle<game::QueueObject> QueueObject;

    // World position of the place, through the queue's node as it is now: moving or turning
    // the line moves its places.
    engine::Vec3 Position() const;
    // The place is held and its holder has arrived.
    bool IsArrived() const;

    // Makes `queueObject` the holder, then tells it to go here. The place must be free or
    // already held by `queueObject`.
    void GoPoint(game::QueueObject& queueObject, bool now);

private:
    game::ObjectQueue* objectQueue;
    engine::Vec3 position;  // in the queue's own frame
};

}  // namespace game
