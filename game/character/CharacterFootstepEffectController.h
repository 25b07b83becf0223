#pragma once
// Footstep puffs: on the animation events "foot step left" and "foot step right" of the
// character's run (AnimatorStateEvents on its animator, heard through the
// AnimatorStateEventListener found on this object or below it before the first frame), a copy
// of footStepParticle plays at that foot's world position. Other events whose name starts with
// "foot step" puff at this object's own position; all other events are ignored.
//
// Copies are kept and played again once their effect has finished, so a running character
// makes only as many copies as puffs are alive at once (a copy without a ParticleEffect counts
// as finished at once). They live at the scene root, so puffs stay where the foot was; the
// copies made are destroyed with this component.
#include <string_view>
#include <vector>

#include "corelib/core/animator/AnimatorStateEventListener.h"
#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class Node;
class SceneObject;
}  // namespace engine

namespace game {

class CharacterFootstepEffectController : public engine::Component {
public:
    static constexpr std::string_view kFootStepPrefix = "foot step";
    static constexpr std::string_view kLeftFootStep = "foot step left";
    static constexpr std::string_view kRightFootStep = "foot step right";

    // Scene data: nodes of the rig (either may be unset: that foot puffs at the body) and the
    // effect template (unset: no puffs).
    engine::Node* leftFoot = nullptr;
    engine::Node* rightFoot = nullptr;
    engine::ObjectTemplate footStepParticle;

    // Plays one puff for the event named eventName (see the top of the file).
    void OnAnimationEvent(std::string_view eventName);
    // Copies made so far (for tests and the frame budget).
    int CopyCount() const { return static_cast<int>(copies.size()); }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Vec3 PuffPosition(std::string_view eventName) const;
    // A copy whose puff has finished, or a new one; null without a template.
    engine::SceneObject* TakeCopy();

    engine::Handle<corelib::AnimatorStateEventListener> listener;
    engine::ListenerId listenerId;
    std::vector<engine::Handle<engine::SceneObject>> copies;
};

}  // namespace game
