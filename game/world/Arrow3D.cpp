/*
 * Keeps an arrow at its target's position plus an offset and runs the endless bob of its visual.
 * SetTarget places it at once; after that OnLateFrame repeats Follow, which does nothing while
 * Target is null.
 */
#include "game/world/Arrow3D.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/world/GameController.h"

namespace game {

void Arrow3D::SetTarget(engine::Node* node, const engine::Vec3& newOffset) {
    target = node ? &node->Object() : nullptr;
    offset = newOffset;
    Follow();
    const GameController* game = GameController::Instance();
    ShowVisual(!(game && game->IsCreativeMode()));
}

engine::Node* Arrow3D::Target() const {
    engine::SceneObject* object = target.Get();
    return object ? &object->GetNode() : nullptr;
}

void Arrow3D::OnLateFrame() {
    Follow();
}

void Arrow3D::Follow() {
    if (const engine::Node* node = Target())
        GetNode().SetPosition(node->Position() + offset);
}

void Arrow3D::ShowVisual(bool visible) {
    engine::Node& arrow = GetNode();
    if (arrow.ChildCount() == 0)
        return;
    engine::Node& visual = *arrow.Child(0);
    visual.Object().SetActive(visible);
    if (!visible) {
        // Back to its resting height, and no animation running for a hidden visual.
        engine::Tween::Rewind(bob);
        engine::Tween::Kill(bob);
    } else if (!engine::Tween::IsActive(bob)) {
        // The end height is absolute, so the bob must start from rest: from a local y of 1.0 it
        // swings between 1.0 and 1.25. A running bob is left alone when the arrow is aimed again.
        bob = engine::Tween::LocalMoveY(visual, visual.LocalPosition().y + kBobHeight, kBobDuration)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

}  // namespace game
