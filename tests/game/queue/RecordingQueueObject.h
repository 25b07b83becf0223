#pragma once
// A queue object that stays where it is and only writes down every place its line gives it.
#include <vector>

#include "game/queue/ObjectQueuePoint.h"
#include "game/queue/QueueObject.h"

namespace game::testing {

class RecordingQueueObject : public QueueObject {
public:
    struct Call {
        ObjectQueuePoint* point;
        bool now;
    };
    std::vector<Call> Calls;

    void GoQueuePoint(ObjectQueuePoint& queuePoint, bool now) override {
        QueueObject::GoQueuePoint(queuePoint, now);
        Calls.push_back({&queuePoint, now});
    }
};

}  // namespace game::testing
