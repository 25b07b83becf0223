/*
 * Adds two hooks to the carried stack: one follows a bone late in the frame, the other updates an
 * animator flag.
 */
#include "game/character/CharacterItemStackController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/character/Character.h"

namespace game {

void CharacterItemStackController::OnCreate() {
    VerticalItemStack::OnCreate();
    character = GetComponentInParent<game::Character>(true);
}

void CharacterItemStackController::OnLateFrame() {
    if (referenceBone)
        GetNode().SetLocalPosition(referenceBone->LocalPosition() + offset);
}

void CharacterItemStackController::OnChangedItems() {
    // The animator is asked for at each change, and without a character the flag is skipped.
    engine::Animator* animator = character ? character->Animator() : nullptr;
    if (animator)
        animator->SetBool(kHasPortableItem, Count() > 0);
}

}  // namespace game
