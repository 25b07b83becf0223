#pragma once
// Anything that can wait in an ObjectQueue (in the game: the customer car). The line decides
// where each object stands; the object only drives there and says when it has got there.
#include "engine/scene/Component.h"

namespace game {

class ObjectQueuePoint;

class QueueObject : public engine::Component {
public:
    // True once the object stands at its place, facing along the line. Cleared by every new
    // place; the derived object sets it when it has arrived and turned.
    bool IsArrived = false;

    // The line has given the object `queuePoint` (it already holds the place). The base clears
    // IsArrived; a derived object calls it first and then starts moving to
    // queuePoint.Position(). `now` is passed along from the callers for derived objects that
    // want to jump there at once; the line itself never asks for it.
    virtual void GoQueuePoint(ObjectQueuePoint& queuePoint, bool now);

protected:
    QueueObject() = default;
};

}  // namespace game
