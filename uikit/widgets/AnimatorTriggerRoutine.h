#pragma once
// Plays one clip of an animator that is switched on only while a clip plays: Play enables the
// animator, stops the clip routine started before (so a quick press and release cuts the press
// clip's wait short), sets the trigger and, once layer 0 has played its state to the end,
// disables the animator again, holding the clip's last pose. Buttons and toggles keep one each.
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class Component;
}  // namespace engine

namespace uikit {

class AnimatorTriggerRoutine {
public:
    // The routine belongs to `owner`: it ends with it.
    void Play(engine::Component& owner, engine::Animator& animator, std::string_view trigger);

private:
    static engine::Routine PlayThenDisable(engine::Handle<engine::Animator> animator,
                                           std::string_view trigger);

    engine::RoutineHandle running;
};

}  // namespace uikit
