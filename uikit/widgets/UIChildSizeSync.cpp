#include "uikit/widgets/UIChildSizeSync.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"

namespace uikit {

namespace {

// Sizes closer than this (squared) count as unchanged.
constexpr float kSameSizeSquared = 1e-10f;

}  // namespace

void UIChildSizeSync::OnCreate() {
    FollowReference();
}

void UIChildSizeSync::OnLateFrame() {
    FollowReference();
}

// The layout pass runs this when a child RectNode is enabled or disabled.
void UIChildSizeSync::ApplyLayout() {
    if (Enabled() && Reference)
        Calculate();
}

void UIChildSizeSync::Calculate() {
    const engine::Vec2 size = Reference->Size();
    for (engine::Node* child : GetNode().Children()) {
        engine::RectNode* rect = child->Object().GetComponent<engine::RectNode>();
        if (!rect)
            continue;
        const engine::Vec2 own = rect->SizeDelta();
        rect->SetSizeDelta({width ? size.x : own.x, height ? size.y : own.y});
    }
}

void UIChildSizeSync::FollowReference() {
    if (!Enabled() || !Reference)
        return;
    const engine::Vec2 size = Reference->Size();
    const engine::Vec2 change = size - tempSize;
    if (change.x * change.x + change.y * change.y < kSameSizeSquared)
        return;
    Calculate();
    tempSize = size;
}

}  // namespace uikit
