#pragma once
// A line of waiting objects (cars at a box office or at the car wash): a fixed row of places,
// head first, each held by at most one QueueObject. The head stands at the queue's own
// position and place i lies Space * i behind it, against the node's forward axis, so the line
// follows its node wherever that is moved or turned.
//
// Objects leave from the head only: the venue serving the line takes the head holder and
// calls RemoveFirstObject, and everybody behind moves up, keeping their order. IsActive only
// tells spawners whether they may add to the line; objects already in it stay and are served.
//
// The places are made once, when the component is created (QueuLength read then), and keep
// their addresses for the queue's life. Nothing here allocates afterwards.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "game/queue/ObjectQueuePoint.h"

namespace game {

class ObjectQueue : public engine::Component {
public:
    // Scene data, read at creation.
    std::int32_t QueuLength = 0;  // number of places; 0 or less gives an empty line
    float Space = 0.0f;           // units between neighbouring places

    // Whether a spawner may fill this line.
    bool IsActive() const { return isActive; }
    void SetIsActive(bool active) { isActive = active; }

    // The places, head first; empty until the component is created.
    std::span<ObjectQueuePoint> Points() { return points; }
    std::span<const ObjectQueuePoint> Points() const { return points; }

    // The free place with the lowest index: true and that place, or false and null when every
    // place is held (or the line has none).
    bool GetAvailablePoint(ObjectQueuePoint*& point);
    // The same place, or null.
    ObjectQueuePoint* GetAvailablePoint();

    // Frees the head place and moves everybody up (UpdateOrder). The old head holder is not
    // told anything: whoever served it has already sent it on. Nothing on an empty line.
    void RemoveFirstObject();
    // Closes every gap in one pass: each holder moves forward over all the free places in
    // front of it, the holders keep their order, and each holder that moves is given its new
    // place with one GoQueuePoint (after the line has been updated).
    void UpdateOrder();

    void OnCreate() override;

private:
    bool isActive = true;
    std::vector<ObjectQueuePoint> points;
};

}  // namespace game
