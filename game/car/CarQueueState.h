#pragma once
// A car driving into its place in a line (a box office's or the car wash's): it drives to the
// place, then turns on the spot until it faces along the line, tells its line object that it
// has arrived and hands layer 0 back to the base state, where it waits to be moved up or
// served.
#include <cstdint>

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

    void OnUpdate(corelib::StateMachine& machine, std::int32_t layer) override;
    void OnCreate() override;

private:
    corelib::StateMachine* stateMachine = nullptr;
    SimpleAgent* agent = nullptr;
    CarController* car = nullptr;
    QueueObject* queueObject = nullptr;
    ObjectQueuePoint* point = nullptr;
};

}  // namespace game
