/*
 * Sets the scale of each listed element from its distance to the viewport's centre, once per late
 * frame, using the element list and viewport of the strip. The strip is looked up when first
 * needed, and again if the kept handle has become empty.
 */
#include "uikit/scroll/ScrollRectSnapScaleEffect.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/RectNode.h"
#include "uikit/scroll/ScrollRectSnap.h"

namespace uikit {

namespace {

// Distance, in units, over which a scale factor of 1 takes the whole size away.
constexpr float kDistanceUnit = 1000.0f;

}  // namespace

ScrollRectSnap* ScrollRectSnapScaleEffect::GetScrollRectSnap() {
    if (!snap)
        snap = GetComponentInParent<ScrollRectSnap>(true);
    return snap.Get();
}

float ScrollRectSnapScaleEffect::ScaleAt(float distance) const {
    // Divided by a negative distance rather than multiplied, so a factor of 0 keeps full size.
    const float scale = distance / (-kDistanceUnit / scaleFactor) + 1.0f;
    return scale < minScale ? minScale : std::min(scale, 1.0f);
}

void ScrollRectSnapScaleEffect::OnLateFrame() {
    ScrollRectSnap* strip = GetScrollRectSnap();
    if (strip == nullptr || strip->Items().empty() || strip->Viewport() == nullptr ||
        strip->Content() == nullptr)
        return;
    // Depth is left out, so elements at different z are compared only by their place in the plane.
    const engine::Vec2 centre(strip->Viewport()->WorldCenter());
    for (const engine::Handle<engine::RectNode>& handle : strip->Items()) {
        if (engine::RectNode* item = handle.Get()) {
            const float distance = glm::distance(engine::Vec2(item->WorldCenter()), centre);
            engine::Node& node = item->GetNode();
            const float scale = ScaleAt(distance);
            // Only x and y shrink; z keeps its value.
            node.SetLocalScale(engine::Vec3(scale, scale, node.LocalScale().z));
        }
    }
}

void ScrollRectSnapScaleEffect::OnDisabled() {
    if (ScrollRectSnap* strip = GetScrollRectSnap()) {
        for (const engine::Handle<engine::RectNode>& handle : strip->Items()) {
            // Elements destroyed since the last listing read as null and are skipped.
            if (engine::RectNode* item = handle.Get())
                item->GetNode().SetLocalScale(1.0f);
        }
    }
}

}  // namespace uikit
