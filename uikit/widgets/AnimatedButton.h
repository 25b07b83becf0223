#pragma once
// A button that plays a press clip on pointer down and a release clip on pointer up, through the
// animator on its object, and reports clicks (a press and release on it) at once: the clips
// never delay a click. The animator is off except while one of its clips plays (see
// AnimatorTriggerRoutine), so a held press keeps the pressed pose.
#include <string>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "uikit/widgets/AnimatorTriggerRoutine.h"

namespace engine {
class Animator;
}

namespace uikit {

class AnimatedButton : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerClickHandler {
public:
    // Scene data.
    std::string DownTrigger;
    std::string UpTrigger;

    engine::Event<>& OnClick() { return onClick; }

    void OnCreate() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void PlayTrigger(const std::string& trigger);

    engine::Event<> onClick;
    engine::Animator* animator = nullptr;
    AnimatorTriggerRoutine triggerRoutine;
};

}  // namespace uikit
