#pragma once
// Receives the state events of the animator on the same object (see AnimatorStateEvents)
// and hands them to whoever listens: code adds listeners through OnAnimationEvent().
#include "corelib/core/animator/AnimatorStateEventInfo.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace corelib {

class AnimatorStateEventListener : public engine::Component {
public:
    engine::Event<const AnimatorStateEventInfo&>& OnAnimationEvent() { return onAnimationEvent; }

private:
    engine::Event<const AnimatorStateEventInfo&> onAnimationEvent;
};

}  // namespace corelib
