#pragma once
// One hold on the avatar's movement (CharacterController::DisableMove), given back exactly
// once: by Release, or when the hold goes away. Held weakly, so an avatar destroyed meanwhile
// is simply not released.
#include "engine/scene/Handle.h"
#include "game/character/CharacterController.h"

namespace game {

class AvatarHold {
public:
    AvatarHold() = default;
    AvatarHold(const AvatarHold&) = delete;
    AvatarHold& operator=(const AvatarHold&) = delete;
    ~AvatarHold() { Release(); }

    // Stops the live avatar, unless this hold already holds one; nothing without an avatar.
    void Hold();
    // Gives the hold back; nothing when none is held.
    void Release();
    bool IsHeld() const { return avatar.Get() != nullptr; }

private:
    engine::Handle<CharacterController> avatar;
};

}  // namespace game
