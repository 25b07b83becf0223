#pragma once
// A message that plays one clip and then goes away: the template of a floating text ("+1 level",
// "Insufficient money!") carries it on its root, with an animator whose trigger starts the clip.
// Copies are made and played only by an AnimatedInfoPanel, which groups them by InfoName.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
}

namespace uikit {

class AnimatedInfoPanel;

class AnimatedInfo : public engine::Component {
public:
    // Scene data.
    std::string infoName;  // the group the message counts in
    std::string animationTriggerName;
    float animationSpeed = 1.0f;

    const std::string& InfoName() const { return infoName; }

    // Starts the clip; at its end (layer 0 out of any transition, its state played through) the
    // message asks `controller` to remove it. The first step runs at once.
    void Play(AnimatedInfoPanel& controller);

    void OnCreate() override;

private:
    engine::Routine PlayRoutine(engine::Handle<AnimatedInfoPanel> controller);

    engine::Animator* animator = nullptr;
};

}  // namespace uikit
