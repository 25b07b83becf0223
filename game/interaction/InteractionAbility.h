#pragma once
// One thing the avatar can do at a station. The avatar's InteractionController hands every
// trigger contact of the avatar to every ability in its list; each ability decides by itself
// whether the collider concerns it.
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

class InteractionAbility : public engine::Component {
public:
    // A collider started to touch the avatar.
    virtual void OnEnterInteract(engine::Collider& collider) = 0;
    // A collider stopped touching the avatar, or vanished under it (switched off, deactivated,
    // destroyed at the end of this frame). It may be inactive by then.
    virtual void OnExitInteract(engine::Collider& collider) = 0;
};

}  // namespace game
