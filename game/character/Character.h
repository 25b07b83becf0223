#pragma once
// What every walking character (the avatar, a worker) is made of, found once when the component
// is created: the animator on its model, the navigation agent on its root and the state machine
// of its behaviours. Any of them may be missing on a half-built object; the getters then give
// null and the users do nothing with it.
#include "engine/scene/Component.h"

namespace corelib {
class StateMachine;
}
namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

class Character : public engine::Component {
public:
    // The first animator on this object or below it.
    engine::Animator* Animator() const { return animator; }
    // The agent on this object itself.
    engine::NavAgent* Agent() const { return agent; }
    // The first state machine on this object or below it.
    corelib::StateMachine* StateMachine() const { return stateMachine; }

protected:
    void OnCreate() override;

private:
    engine::Animator* animator = nullptr;
    engine::NavAgent* agent = nullptr;
    corelib::StateMachine* stateMachine = nullptr;
};

}  // namespace game
