/*
 * Gives the missions their shared camera flight, arrow handling and report of a failed lookup.
 * Focus holds the avatar and chains two camera callbacks, over the targets and back to the main
 * character, before EndFocus lets go.
 */
#include "game/mission/WorldMissionType.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/GameCamera.h"
#include "game/world/GameController.h"

namespace game {

void WorldMissionType::Focus() {
    GameCamera* camera = GameCamera::Instance();
    if (isFocusing || !EnableFocus || !camera)
        return;
    isFocusing = true;
    focusHold.Hold();
    // A weak copy does not keep the token alive, so it expires with the mission; a shared copy in
    // the callback would never expire.
    std::weak_ptr<char> alive = lifetime;
    camera->FocusTargets(FocusObjects(), StartFocusDelay, SpaceFocusDelay, [this, alive] {
        if (alive.expired())
            return;
        GameCamera* back = GameCamera::Instance();
        // Without a camera there is no flight back to call EndFocus, so the avatar is released
        // here.
        if (!back) {
            EndFocus();
            return;
        }
        back->FocusMainCharacter([this, alive] {
            if (!alive.expired())
                EndFocus();
        });
    });
}

void WorldMissionType::EndFocus() {
    focusHold.Release();
    isFocusing = false;
}

void WorldMissionType::ResetMission() {
    isFocusing = false;
    missing.clear();
}

void WorldMissionType::SetMissing(std::string_view what, std::string_view name) {
    // For example, "item grid" and "Corn" give: item grid "Corn".
    missing = std::string(what) + " \"" + std::string(name) + "\"";
}

engine::Handle<Arrow3D> WorldMissionType::SpawnArrow(engine::Node& target,
                                                     const engine::Vec3& offset) {
    GameController* game = GameController::Instance();
    Arrow3D* arrow = game ? game->SpawnArrow3D() : nullptr;
    if (arrow)
        arrow->SetTarget(&target, offset);
    return arrow;
}

void WorldMissionType::AimArrow(const engine::Handle<Arrow3D>& arrow, engine::Node& target,
                                const engine::Vec3& offset) {
    if (Arrow3D* live = arrow.Get())
        live->SetTarget(&target, offset);
}

void WorldMissionType::DestroyArrow(engine::Handle<Arrow3D>& arrow) {
    if (Arrow3D* live = arrow.Get())
        engine::SceneObject::Destroy(&live->Object());
    // Emptying the handle makes a repeated call harmless.
    arrow = nullptr;
}

}  // namespace game
