/*
 * The weak handle doubles as the held flag: Hold fills it, Release empties it, and repeating
 * either call changes nothing.
 */
#include "game/mission/AvatarHold.h"

namespace game {

void AvatarHold::Hold() {
    if (IsHeld())
        return;
    avatar = CharacterController::Instance();
    if (CharacterController* held = avatar.Get())
        held->DisableMove();
}

void AvatarHold::Release() {
    if (CharacterController* held = avatar.Get())
        held->EnableMove();
    avatar = nullptr;
}

}  // namespace game
