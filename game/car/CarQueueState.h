#pragma once
// A car driving into its place in a line (a box office's or the car wash's): it drives to the
// place (through the line's approach first, when it was given one), then turns on the spot
// until it faces along the line, tells its line object that it has arrived and hands layer 0
// back to the base state, where it waits to be moved up or served.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/math/Types.h"

#include "corelib/state_machine/State.h"

namespace corelib {
class StateMachine;
}

namespace game {

class CarController;
class ObjectQueuePoint;
class QueueObject;
class SimpleAgent;

class CarQueueState : public corelib::State {
public:
    // Drives to `point` as `queueObject` (the car this state belongs to) and makes this state
    // current in layer 0. A new place while still driving to the last one simply redirects.
    void GoPoint(QueueObject& queueObject, ObjectQueuePoint& point);
    // The points the car passes, in order, before the next place it is given; a new place
    // while it is still on them waits until they are passed. The points must outlive the drive.
    void Approach(std::span<const engine::Vec3> points);

    void OnUpdate(corelib::StateMachine& machine, std::int32_t layer) override;
    void OnCreate() override;

private:
    corelib::StateMachine* stateMachine = nullptr;
    SimpleAgent* agent = nullptr;
    CarController* car = nullptr;
    QueueObject* queueObject = nullptr;
    ObjectQueuePoint* point = nullptr;
    std::span<const engine::Vec3> approach;
    std::size_t passed = 0;
};

}  // namespace game
