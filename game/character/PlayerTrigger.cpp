/*
 * Passes on trigger contacts as events without arguments after testing the other object's tag.
 */
#include "game/character/PlayerTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterController.h"

namespace game {

// Contacts are not counted, so two tagged colliders entering raise OnEnter twice.
void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().CompareTag(CharacterController::kPlayerTag))
        OnEnter.Invoke();
}

void PlayerTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.Object().CompareTag(CharacterController::kPlayerTag))
        OnExit.Invoke();
}

}  // namespace game
