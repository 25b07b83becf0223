#pragma once
// Code attached to an animator state. The controller holds a factory per attachment and
// every animator makes its own instances, so a behaviour may keep per-object data.
//
// Calls, all from the animator's evaluation:
//   OnStateEnter   the state becomes current, or the destination of a starting cross-fade
//   OnStateUpdate  every evaluated frame while it plays (the frame it was entered included)
//   OnStateExit    it is left: a cross-fade out of it has ended, Play jumped away, or the
//                  animator restarted its layers
#include <functional>
#include <memory>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                               int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layer*/) {}
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

}  // namespace engine
