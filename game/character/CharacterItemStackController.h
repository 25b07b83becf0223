#pragma once
// The avatar's carried column: a VerticalItemStack that rides on a bone of the rig and tells the
// character's animator whether anything is carried ("Has Portable Item", set after every change
// of the column, so emptying it switches the carrying pose off at once).
//
// With referenceBone set, the column's local position is the bone's local position + offset
// each frame, after the animators have posed the rig (so it never lags the pose by a frame).
// The column's node is meant to be a sibling of the bone, under the same parent.
#include "engine/math/Types.h"
#include "game/item/VerticalItemStack.h"

namespace engine {
class Node;
}

namespace game {

class Character;

class CharacterItemStackController : public VerticalItemStack {
public:
    static constexpr const char* kHasPortableItem = "Has Portable Item";

    // Scene data.
    engine::Node* referenceBone = nullptr;
    engine::Vec3 offset{0.0f};

    // The character found on this object or above it when created; null when there is none.
    game::Character* Character() const { return character; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnChangedItems() override;

private:
    game::Character* character = nullptr;
};

}  // namespace game
