#pragma once
// Plays the on or off clip of a toggle whenever it changes, through the animator on the toggle's
// object (off except while a clip plays, see AnimatorTriggerRoutine). Before its first frame it
// plays the clip of the toggle's current state, so the toggle shows its state from the start.
#include <string>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "uikit/widgets/AnimatorTriggerRoutine.h"

namespace engine {
class Animator;
class Toggle;
}  // namespace engine

namespace uikit {

class ToggleAnimation : public engine::Component {
public:
    // Scene data.
    std::string onTrigger;
    std::string offTrigger;

    void OnStart() override;
    void OnDestroyed() override;
    virtual void OnChanged(bool isOn);

private:
    engine::Handle<engine::Toggle> toggle;
    engine::Animator* animator = nullptr;
    engine::ListenerId changedListener;
    AnimatorTriggerRoutine triggerRoutine;
};

}  // namespace uikit
