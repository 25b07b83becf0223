/*
 * Places a bubble beside its target and ties its own updates to the panel's events: opening
 * enables the component, closing disables it. Place does the work in a fixed order: it finds the
 * target's position in the popup's space, picks a side, sets the arrow, then shifts the position
 * by half sizes and moves the body within limits. The position and both offsets are members
 * because SideToUse reads them, the offsets still holding the values of the placement before.
 */
#include "uikit/popup/UIPopup.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "uikit/panel/UIPanel.h"

namespace uikit {

namespace {

// Unlike std::clamp this is defined when low exceeds high, as happens with a body larger than the
// popup: a value under low then gives low, any other gives high.
float Limit(float value, float low, float high) {
    if (value < low)
        return low;
    return value > high ? high : value;
}

// Position of `node`'s origin in the local space of `space`.
engine::Vec3 PositionIn(const engine::RectNode& space, const engine::RectNode& node) {
    return space.GetNode().InverseTransformPoint(node.GetNode().Position());
}

int Index(UIPopupDirection side) {
    return static_cast<int>(side);
}

}  // namespace

void UIPopup::OnCreate() {
    panel = GetComponent<UIPanel>();
    if (UIPanel* target = panel.Get()) {
        openingListener = target->OnOpening().Add([this] { SetEnabled(true); });
        closingListener = target->OnClosing().Add([this] { SetEnabled(false); });
    }
    rectTransform = GetComponent<engine::RectNode>();
    // A missing node yields null, and FindRect passes null on, so an incomplete hierarchy only
    // leaves the later pointers empty.
    body = FindRect(rectTransform, "Body");
    horizontalArrowArea = FindRect(body, "Arrows/Horizontal Area");
    verticalArrowArea = FindRect(body, "Arrows/Vertical Area");
    arrows[Index(UIPopupDirection::Top)] = FindRect(horizontalArrowArea, "Arrow Bot");
    arrows[Index(UIPopupDirection::Bot)] = FindRect(horizontalArrowArea, "Arrow Top");
    arrows[Index(UIPopupDirection::Left)] = FindRect(verticalArrowArea, "Arrow Right");
    arrows[Index(UIPopupDirection::Right)] = FindRect(verticalArrowArea, "Arrow Left");
    // Off until the panel raises OnOpening.
    SetEnabled(false);
}

void UIPopup::OnDestroyed() {
    // The panel is held by handle because it may be destroyed before the popup; its listeners
    // capture this and so must be removed while it lives.
    if (UIPanel* target = panel.Get()) {
        target->OnOpening().Remove(openingListener);
        target->OnClosing().Remove(closingListener);
    }
}

void UIPopup::Open(engine::RectNode* target, UIPopupDirection side) {
    pointRect = target;
    direction = side;
    // Placed before the panel opens, so the bubble does not first show at its old position.
    Place();
    if (UIPanel* owner = panel.Get())
        owner->Open(0.0f);
}

void UIPopup::Close(float delay) {
    if (UIPanel* target = panel.Get())
        target->Close(delay);
}

void UIPopup::OnFrame() {
    UIPanel* target = panel.Get();
    if (target && target->IsOpen() && autoClose && body && engine::Input::GetMouseButton(0) &&
        !body->ContainsScreenPoint(engine::Input::MousePosition())) {
        Close(0.0f);
    }
    Place();
}

engine::RectNode* UIPopup::FindRect(engine::RectNode* under, const char* path) const {
    if (!under)
        return nullptr;
    engine::Node* node = under->GetNode().Find(path);
    return node ? node->Object().GetComponent<engine::RectNode>() : nullptr;
}

void UIPopup::Place() {
    if (!pointRect || !body || !rectTransform)
        return;
    // Must come before SideToUse, which reads pointPosition.
    pointPosition = PositionIn(*rectTransform, *pointRect);
    const UIPopupDirection side = SideToUse();
    // Must come before the sizes are read, since it sets currentArrow.
    PlaceArrow(side);
    const engine::Vec2 target = pointRect->Size();
    const engine::Vec2 arrow = currentArrow ? currentArrow->Size() : engine::Vec2(0.0f);
    // Half of each size, the distance between the centres of target and arrow when they touch: a
    // target 40 high with an arrow 20 high gives 30.
    heightOfset = (target.y + arrow.y) * 0.5f;
    widthOfset = (target.x + arrow.x) * 0.5f;
    switch (side) {
        case UIPopupDirection::Top:
            pointPosition.y += heightOfset;
            // The pivot goes on the edge facing the target, so the body extends away from it
            // whatever its size.
            body->SetPivot({0.5f, 0.0f});
            break;
        case UIPopupDirection::Bot:
            pointPosition.y -= heightOfset;
            body->SetPivot({0.5f, 1.0f});
            break;
        case UIPopupDirection::Left:
            pointPosition.x -= widthOfset;
            body->SetPivot({1.0f, 0.5f});
            break;
        case UIPopupDirection::Right:
            pointPosition.x += widthOfset;
            body->SetPivot({0.0f, 0.5f});
            break;
    }
    // Keeps the body's rectangle inside the popup's.
    const engine::Rect area = rectTransform->LocalRect();
    // Read after SetPivot, because the local rectangle is measured from the pivot.
    const engine::Rect bubble = body->LocalRect();
    // The limits are for the body's pivot, not its edges. With an area from -200 to 200 and a
    // bubble from -50 to 50 in x, the pivot may lie between -150 and 150.
    const engine::Vec2 low = area.Min() - bubble.Min();
    const engine::Vec2 high = area.Max() - bubble.Max();
    body->GetNode().SetLocalPosition({Limit(pointPosition.x, low.x, high.x),
                                      Limit(pointPosition.y, low.y, high.y),
                                      body->GetNode().LocalPosition().z});
}

// Flips to the opposite side when the body would leave the popup's rectangle on the requested
// one, measured with the offsets of the previous placement.
UIPopupDirection UIPopup::SideToUse() const {
    const engine::Vec2 area = rectTransform->Size();
    const engine::Vec2 bubble = body->Size();
    switch (direction) {
        case UIPopupDirection::Top:
            // With an area 400 high the upper edge is at 200; a target at y 120, a body 60 high
            // and an offset of 30 reach 210, so the body goes below. The comparison takes the
            // popup's origin as its centre.
            return pointPosition.y + bubble.y + heightOfset > area.y * 0.5f ? UIPopupDirection::Bot
                                                                            : UIPopupDirection::Top;
        case UIPopupDirection::Bot:
            return pointPosition.y - bubble.y - heightOfset < -area.y * 0.5f
                       ? UIPopupDirection::Top
                       : UIPopupDirection::Bot;
        case UIPopupDirection::Left:
            return pointPosition.x - bubble.x - widthOfset < -area.x * 0.5f
                       ? UIPopupDirection::Right
                       : UIPopupDirection::Left;
        case UIPopupDirection::Right:
            return pointPosition.x + bubble.x + widthOfset > area.x * 0.5f
                       ? UIPopupDirection::Left
                       : UIPopupDirection::Right;
    }
    // Reached only when direction holds none of the four values.
    return direction;
}

void UIPopup::PlaceArrow(UIPopupDirection side) {
    engine::RectNode* arrow = arrows[Index(side)];
    // Objects are switched only when the arrow changes, not on each frame's placement.
    if (arrow != currentArrow) {
        for (engine::RectNode* other : arrows) {
            if (other && other != arrow)
                other->Object().SetActive(false);
        }
        if (arrow)
            arrow->Object().SetActive(true);
        currentArrow = arrow;
    }
    if (!arrow)
        return;
    const bool alongTop = side == UIPopupDirection::Top || side == UIPopupDirection::Bot;
    engine::RectNode* area = alongTop ? horizontalArrowArea : verticalArrowArea;
    const int axis = alongTop ? 0 : 1;
    // An area 200 long and an arrow 20 long leave the arrow 90 to either side of the area's
    // origin.
    const float limit = (area->Size()[axis] - arrow->Size()[axis]) * 0.5f;
    engine::Vec3 local = arrow->GetNode().LocalPosition();
    // Only the coordinate along the area follows the target; the others keep their values from the
    // scene.
    local[axis] = Limit(PositionIn(*area, *pointRect)[axis], -limit, limit);
    arrow->GetNode().SetLocalPosition(local);
}

}  // namespace uikit
