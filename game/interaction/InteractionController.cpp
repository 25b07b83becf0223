/*
 * Relays trigger contacts to the abilities and keeps a list of weak handles to the colliders being
 * touched. Enter and exit messages update the list before the abilities hear of them. Each frame
 * the list is walked for colliders that stopped taking part, and their exits are handed out here
 * instead. Both paths remove the entry first, so an exit handler already sees the list without
 * that collider.
 */
#include "game/interaction/InteractionController.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/interaction/InteractionAbility.h"

namespace game {

void InteractionController::OnCreate() {
    touching.reserve(kReservedContacts);
}

engine::Collider* InteractionController::CurrentCollider() const {
    // Walks from newest to oldest and skips colliders that have vanished but that OnFrame has not
    // dropped yet, so the answer is right between frames too.
    for (auto it = touching.rbegin(); it != touching.rend(); ++it) {
        engine::Collider* collider = it->Get();
        if (collider && TakesPart(*collider))
            return collider;
    }
    return nullptr;
}

void InteractionController::OnTriggerEnter(engine::Collider& other) {
    if (IsOwnPart(other))
        return;
    // A collider heard twice (the avatar has two colliders on this object) is kept once, as
    // the latest.
    Forget(other);
    touching.emplace_back(&other);
    EnterAll(other);
}

void InteractionController::OnTriggerExit(engine::Collider& other) {
    if (IsOwnPart(other))
        return;
    // Removed before the abilities hear the exit, so OnFrame finds no entry left for which to hand
    // out another one.
    Forget(other);
    ExitAll(other);
}

void InteractionController::OnFrame() {
    // The index moves on only past a kept entry. With [coin, pad] and the coin gone, erasing index
    // 0 moves the pad to 0, where it is examined next.
    for (std::size_t i = 0; i < touching.size();) {
        engine::Collider* collider = touching[i].Get();
        if (collider && TakesPart(*collider)) {
            ++i;
            continue;
        }
        // Forgotten first, so the walk stays valid whatever the exit handlers set off.
        touching.erase(touching.begin() + static_cast<std::ptrdiff_t>(i));
        // A handle whose collider no longer exists yields null: the entry is dropped, but there is
        // no object to pass to the abilities.
        if (collider)
            ExitAll(*collider);
    }
}

void InteractionController::EnterAll(engine::Collider& collider) {
    // Handlers must not add or remove abilities during this walk, because changing the vector can
    // invalidate its iterators.
    for (InteractionAbility* ability : abilities) {
        if (ability)
            ability->OnEnterInteract(collider);
    }
}

void InteractionController::ExitAll(engine::Collider& collider) {
    for (InteractionAbility* ability : abilities) {
        if (ability)
            ability->OnExitInteract(collider);
    }
}

void InteractionController::Forget(const engine::Collider& collider) {
    const auto it = std::find_if(touching.begin(), touching.end(),
                                 [&](const auto& handle) { return handle.Get() == &collider; });
    if (it != touching.end())
        touching.erase(it);
}

bool InteractionController::IsOwnPart(const engine::Collider& collider) const {
    return collider.GetNode().IsChildOf(GetNode());
}

bool InteractionController::TakesPart(const engine::Collider& collider) {
    // The destroyed flags are checked separately, so a collider or object already marked destroyed
    // ends its contact even while its handle still resolves.
    return collider.IsActiveAndEnabled() && !collider.IsDestroyed() &&
           !collider.Object().IsDestroyed();
}

}  // namespace game
