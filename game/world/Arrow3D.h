#pragma once
// A 3D arrow that hovers over whatever a mission points at. It follows its target's world
// position at a fixed world-axis offset (it does not turn with the target) and shows its visual,
// its first child object, bobbing gently above the target. In creative mode the visual stays
// hidden so that screenshots of the site show no arrows.
//
// Arrows come from GameController::SpawnArrow3D, are aimed with SetTarget and are destroyed by
// whoever made them. An arrow whose target is destroyed stays where it last was.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Node;
}

namespace game {

class Arrow3D : public engine::Component {
public:
    // How far above its resting height the visual rises, and the game seconds one rise takes.
    static constexpr float kBobHeight = 0.25f;
    static constexpr float kBobDuration = 0.5f;

    // Follows `target` (null: stays put) at `offset` in world axes; moves there at once and
    // shows the visual unless the game is in creative mode.
    void SetTarget(engine::Node* target, const engine::Vec3& offset);

    // The followed node; null when none was set or it has been destroyed.
    engine::Node* Target() const;
    const engine::Vec3& Offset() const { return offset; }

protected:
    // Late, so that the arrow lands where the target ended up after its own frame and its
    // value animations.
    void OnLateFrame() override;

private:
    void Follow();
    void ShowVisual(bool visible);

    engine::Handle<engine::SceneObject> target;
    engine::Vec3 offset{0.0f};
    engine::TweenHandle bob;
};

}  // namespace game
