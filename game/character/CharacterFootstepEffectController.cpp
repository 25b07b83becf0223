/*
 * Each footstep event becomes one puff taken from a growing pool of copies. OnStart subscribes to
 * the animator's events, OnAnimationEvent filters them by name, TakeCopy supplies an idle or new
 * object and PuffPosition decides where it goes. The listener and the copies are held through
 * handles, because either may be destroyed before this component is.
 */
#include "game/character/CharacterFootstepEffectController.h"

#include "corelib/core/animator/AnimatorStateEventInfo.h"
#include "corelib/core/animator/AnimatorStateEventListener.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace game {

void CharacterFootstepEffectController::OnStart() {
    auto* found = GetComponentInChildren<corelib::AnimatorStateEventListener>(true);
    if (!found)
        return;
    listener = found;
    listenerId = found->OnAnimationEvent().Add(
        [this](const corelib::AnimatorStateEventInfo& info) { OnAnimationEvent(info.eventName); });
}

void CharacterFootstepEffectController::OnDestroyed() {
    // The lambda holds a bare this, so it must come off while the event source still exists.
    if (corelib::AnimatorStateEventListener* source = listener.Get())
        source->OnAnimationEvent().Remove(listenerId);
    for (const auto& copy : copies) {
        if (engine::SceneObject* object = copy.Get())
            engine::SceneObject::Destroy(object);
    }
    copies.clear();
}

void CharacterFootstepEffectController::OnAnimationEvent(std::string_view eventName) {
    if (!eventName.starts_with(kFootStepPrefix))
        return;
    engine::SceneObject* copy = TakeCopy();
    if (!copy)
        return;
    // The burst leaves from where the effect stands when it starts, so it is placed first.
    copy->GetNode().SetPosition(PuffPosition(eventName));
    copy->SetActive(true);
    if (auto* effect = copy->GetComponentInChildren<engine::ParticleEffect>())
        effect->Play();
}

engine::Vec3 CharacterFootstepEffectController::PuffPosition(std::string_view eventName) const {
    // The whole name must match here: "foot step left 2" passes the prefix test but puffs at the
    // body.
    if (eventName == kLeftFootStep && leftFoot)
        return leftFoot->Position();
    if (eventName == kRightFootStep && rightFoot)
        return rightFoot->Position();
    return GetNode().Position();
}

engine::SceneObject* CharacterFootstepEffectController::TakeCopy() {
    for (const auto& copy : copies) {
        engine::SceneObject* object = copy.Get();
        // Empty handles are only passed over, since erasing one would disturb the loop over
        // copies.
        if (!object)
            continue;
        const auto* effect = object->GetComponentInChildren<engine::ParticleEffect>(true);
        if (!effect || !effect->IsPlaying())
            return object;
    }
    // Tested only after reuse has failed, so an idle copy can play even when the template is not
    // valid.
    if (!footStepParticle.Valid())
        return nullptr;
    // Copies left behind by destroyed puffs make room before the list grows.
    std::erase_if(copies, [](const auto& copy) { return copy.Get() == nullptr; });
    engine::SceneObject& made =
        footStepParticle.Instantiate(GetNode().Position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    copies.emplace_back(&made);
    return &made;
}

}  // namespace game
