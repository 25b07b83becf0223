#pragma once
// The last leg of a car's visit: it drives to the site's exit point (the world controller's
// ExitPoint) and, once there, goes back into its pool and hands layer 0 back to the base
// state, ready for its next visit.
#include <cstdint>

#include "corelib/state_machine/State.h"

namespace corelib {
class PoolObject;
class StateMachine;
}  // namespace corelib

namespace game {

class SimpleAgent;

class GoCarExitState : public corelib::State {
public:
    // Heads for the exit point and makes this state current in layer 0. A scene without a
    // world controller or exit point has nowhere to drive to: the car then goes back into its
    // pool at once, with one warning line, rather than stand where it is for ever.
    void GoExit();

    void OnUpdate(corelib::StateMachine& machine, std::int32_t layer) override;
    void OnCreate() override;

private:
    void ReturnToPool();

    corelib::StateMachine* stateMachine = nullptr;
    SimpleAgent* agent = nullptr;
    corelib::PoolObject* poolObject = nullptr;
    bool warnedNoExitPoint = false;
};

}  // namespace game
