#pragma once
// One task of the mission chain (the base of the six kinds). A mission is an asset: one object
// for the whole run, owned by the mission controller, whose run-time fields (state, arrow,
// found targets) are reset by ResetMission and OnStart each time it starts.
//
// The controller calls ResetMission, OnStart and Focus when the mission starts, OnUpdate and
// IsCompleted every frame while it runs, and OnCompleted once it is complete. A mission whose
// OnStart finds nothing under a key, path or name it was given reports it through Missing();
// the controller then skips it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Handle.h"
#include "game/mission/AvatarHold.h"
#include "game/world/Arrow3D.h"

namespace engine {
class Node;
}

namespace game {

class WorldMissionType {
public:
    virtual ~WorldMissionType() = default;

    // Scene data.
    bool EnableFocus = true;
    // Game seconds before the first target, and at each target.
    float StartFocusDelay = 0.0f;
    float SpaceFocusDelay = 1.0f;

    // A camera flight of this mission runs.
    bool IsFocusing() const { return isFocusing; }

    // The nodes the camera visits, in order.
    virtual std::vector<engine::Node*> FocusObjects() const = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual bool IsCompleted() const = 0;
    virtual void OnCompleted() = 0;
    // Flies the camera over FocusObjects with the avatar stopped, then back to the avatar, and
    // lets the avatar go. Nothing while a flight of this mission runs, with EnableFocus off, or
    // without a camera.
    void Focus();
    virtual void ResetMission();

    // The kind's class name, for warnings and the run summary.
    virtual const char* KindName() const = 0;
    // What the last OnStart could not find ("" when it found everything).
    const std::string& Missing() const { return missing; }

protected:
    // OnStart found no `what` called `name`: the mission cannot run.
    void SetMissing(std::string_view what, std::string_view name);

    // A new arrow from the game controller over `target` at `offset`; an empty handle without
    // a game controller or arrow template.
    static engine::Handle<Arrow3D> SpawnArrow(engine::Node& target, const engine::Vec3& offset);
    // Moves a live arrow to `target` at `offset`.
    static void AimArrow(const engine::Handle<Arrow3D>& arrow, engine::Node& target,
                         const engine::Vec3& offset);
    static void DestroyArrow(engine::Handle<Arrow3D>& arrow);

private:
    // The flight is back on the avatar.
    void EndFocus();

    bool isFocusing = false;
    std::string missing;
    AvatarHold focusHold;
    // The camera outlives a flight's caller when the controller goes first: its callbacks
    // check this token before they touch the mission.
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

}  // namespace game
