#include "game/queue/QueueObject.h"

namespace game {

void QueueObject::GoQueuePoint(ObjectQueuePoint& /*queuePoint*/, bool /*now*/) {
    IsArrived = false;
}

}  // namespace game
