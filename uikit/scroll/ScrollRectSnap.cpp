/*
 * Keeps one element of the strip as the current one and pulls the content until that element is
 * centred. CenterTo picks the element and raises the event, while OnFrame does the gliding, so a
 * smooth centring only has to change the current element. Dragging moves the content directly and
 * holds OnFrame off; the release picks an element through Nearest, Next or Previous and lets the
 * glide go on.
 */
#include "uikit/scroll/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectNode.h"

namespace uikit {

namespace {

// Rate of the glide's exponential approach at `smoot` 1: a tenth of a second's time constant.
constexpr float kGlideRate = 10.0f;

int Clamp(int index, int count) {
    // Index 7 of 5 becomes 4. An empty count gives 0, because the upper bound is kept from falling
    // below the lower one.
    return std::clamp(index, 0, std::max(count - 1, 0));
}

}  // namespace

void ScrollRectSnap::OnStart() {
    // The layout is brought up to date first, since the jump in UpdateItemList reads the elements'
    // centres.
    engine::LayoutRebuilder::ForceRebuild();
    UpdateItemList();
}

void ScrollRectSnap::CenterTo(int elementIndex, bool isSmoot) {
    if (items.empty())
        return;
    CenterTo(items[static_cast<size_t>(Clamp(elementIndex, static_cast<int>(items.size())))].Get(),
             isSmoot);
}

void ScrollRectSnap::CenterTo(engine::RectNode* item, bool isSmoot) {
    // An element that is already current gets no event and no jump; OnFrame keeps pulling the
    // content to it. This also absorbs the null that Nearest returns when no element is left.
    if (!IsReady() || item == nullptr || item == currentElement.Get())
        return;
    currentItemIndex = Clamp(item->GetNode().SiblingIndex(), content->GetNode().ChildCount());
    // Raised before currentElement changes: a listener reads the new index but still the former
    // element.
    OnCenterElement.Invoke(currentItemIndex);
    currentElement = item;
    targetPos = TargetFor(*item);
    if (!isSmoot)
        content->SetAnchoredPosition(targetPos);
}

void ScrollRectSnap::Next() {
    if (currentItemIndex + 1 < static_cast<int>(items.size()))
        CenterTo(currentItemIndex + 1, true);
}

void ScrollRectSnap::Previous() {
    if (currentItemIndex > 0 && !items.empty())
        CenterTo(currentItemIndex - 1, true);
}

void ScrollRectSnap::UpdateItemList() {
    if (!IsReady())
        return;
    items.clear();
    for (engine::Node* child : content->GetNode().Children()) {
        if (auto* rect = child->Object().GetComponent<engine::RectNode>())
            items.push_back(rect);
    }
    // An index beyond a shortened list is clamped to the last element.
    CenterTo(currentItemIndex, false);
}

engine::Vec2 ScrollRectSnap::TargetFor(const engine::RectNode& item) const {
    // Measured from the viewport's middle, as Nearest and the scale effect measure, so that a
    // viewport whose pivot is off its centre still rests with the element in the middle.
    const engine::Node& view = viewport->GetNode();
    // An element 300 to the right of the middle gives an offset of 300, so the content has to move
    // 300 to the left.
    const engine::Vec2 offset(view.InverseTransformPoint(item.WorldCenter()) -
                              view.InverseTransformPoint(viewport->WorldCenter()));
    return content->AnchoredPosition() - offset;
}

engine::RectNode* ScrollRectSnap::Nearest(engine::Vec3 shift) const {
    const engine::Vec3 centre = viewport->WorldCenter();
    engine::RectNode* nearest = nullptr;
    float best = 0.0f;
    for (const engine::Handle<engine::RectNode>& handle : items) {
        engine::RectNode* item = handle.Get();
        if (item == nullptr)
            continue;
        const float distance = glm::distance(item->WorldCenter() + shift, centre);
        if (nearest == nullptr || distance <= best) {
            nearest = item;
            best = distance;
        }
    }
    return nearest;
}

void ScrollRectSnap::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    isDragging = true;
}

void ScrollRectSnap::OnDrag(engine::PointerEventData& eventData) {
    if (!IsReady())
        return;
    engine::Node& node = content->GetNode();
    engine::Vec3 position = node.Position();
    // Only the movement along the strip's direction is applied; the rest is dropped.
    if (direction == Direction::Horizontal) {
        position.x += eventData.delta.x;
    } else {
        position.y += eventData.delta.y;
    }
    node.SetPosition(position);
}

void ScrollRectSnap::OnEndDrag(engine::PointerEventData& eventData) {
    if (!IsReady())
        return;
    const engine::Vec2 delta = eventData.delta;
    if (transitionMode == TransitionMode::Free) {
        // A last movement of -30 shifts the centres by -300, so an element 300 to the right of the
        // middle wins.
        CenterTo(Nearest(engine::Vec3(delta * kThrowFrames, 0.0f)), true);
    } else {
        // The vertical sign is turned so that a drag to the left and a drag upwards both give a
        // negative step and lead to the next element. At either end of the list nothing new is
        // chosen and the glide returns to the current element.
        const float step = direction == Direction::Horizontal ? delta.x : -delta.y;
        if (std::abs(step) <= kStepThreshold) {
            CenterTo(Nearest(engine::Vec3(0.0f)), true);
        } else if (step < 0.0f) {
            Next();
        } else {
            Previous();
        }
    }
    isDragging = false;
}

void ScrollRectSnap::OnFrame() {
    if (!IsReady() || isDragging || !currentElement)
        return;
    // Worked out anew each frame, because the offset changes as the content moves or the layout
    // shifts.
    targetPos = TargetFor(*currentElement.Get());
    // With smoot 1 and a frame of 1/60 second, k is about 0.17 of the remaining way. The clamp to
    // 1 keeps a long frame from overshooting, and smoot 0 avoids the division.
    const float k =
        smoot > 0.0f
            ? std::clamp(kGlideRate / smoot * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f)
            : 1.0f;
    const engine::Vec2 position = content->AnchoredPosition();
    content->SetAnchoredPosition(position + (targetPos - position) * k);
}

}  // namespace uikit
