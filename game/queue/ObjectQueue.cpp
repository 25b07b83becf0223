#include "game/queue/ObjectQueue.h"

#include <cstddef>

namespace game {

bool ObjectQueue::GetAvailablePoint(ObjectQueuePoint*& point) {
    point = GetAvailablePoint();
    return point != nullptr;
}

ObjectQueuePoint* ObjectQueue::GetAvailablePoint() {
    for (ObjectQueuePoint& point : points) {
        if (!point.QueueObject)
            return &point;
    }
    return nullptr;
}

void ObjectQueue::RemoveFirstObject() {
    if (points.empty())
        return;
    points.front().QueueObject.Reset();
    UpdateOrder();
}

void ObjectQueue::UpdateOrder() {
    // Visiting from the front keeps everything ahead of place i compacted, so the frontmost
    // free place in front of a holder is the one right behind the holders already placed.
    std::size_t next = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        QueueObject* holder = points[i].QueueObject.Get();
        if (!holder)
            continue;
        if (next != i) {
            // The line is consistent (one place per holder) before the holder hears of it.
            points[next].QueueObject = holder;
            points[i].QueueObject.Reset();
            holder->GoQueuePoint(points[next], false);
        }
        ++next;
    }
}

void ObjectQueue::OnCreate() {
    const std::size_t count = QueuLength > 0 ? static_cast<std::size_t>(QueuLength) : 0;
    points.clear();
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.emplace_back(*this, engine::Vec3(0.0f, 0.0f, -Space * static_cast<float>(i)));
}

}  // namespace game
