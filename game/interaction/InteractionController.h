#pragma once
// Passes the avatar's trigger contacts on to its abilities: every enter and exit reaches every
// ability in list order. Contacts with the avatar's own colliders (its pick-up volume on a child
// object touches its body) are not interactions and are not passed on.
//
// A collider that stops taking part in contacts (its object deactivated, the collider switched
// off or destroyed) ends its contact without an exit message, yet an ability working at a pad
// must hear that the pad is gone: an unlock point that has just been paid hides its pad under
// the avatar. So the controller keeps every collider it has heard enter and not yet leave, and
// in the first frame in which one no longer takes part it hands that exit to every ability
// itself. Every touched collider is watched, not only the latest, so a coin picked up while
// standing on a pad does not hide the pad's vanishing.
//
// The avatar's colliders that hear the contacts must sit on this component's object. Work per
// frame is a walk over the few colliders touched; nothing is allocated after creation while at
// most kReservedContacts colliders are touched at once.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
}

namespace game {

class InteractionAbility;

class InteractionController : public engine::Component {
public:
    static constexpr std::size_t kReservedContacts = 16;

    // Scene data, in the order they hear each contact. Abilities must live as long as the
    // controller (they are normally components of the avatar).
    std::vector<InteractionAbility*> abilities;

    // The collider most recently entered that still touches the avatar; null when none does.
    engine::Collider* CurrentCollider() const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void EnterAll(engine::Collider& collider);
    void ExitAll(engine::Collider& collider);
    // Drops collider from the touched ones, if it is there.
    void Forget(const engine::Collider& collider);
    // The collider belongs to the avatar itself: this object or one below it.
    bool IsOwnPart(const engine::Collider& collider) const;
    static bool TakesPart(const engine::Collider& collider);

    // Touched colliders in the order they entered; the last is the current one.
    std::vector<engine::Handle<engine::Collider>> touching;
};

}  // namespace game
