/*
 * Places the element in two steps each frame: the node goes to the projected point, then Clamp,
 * which a subclass may override, corrects it.
 */
#include "uikit/popup/HUDElement.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "uikit/popup/UIUtility.h"

namespace uikit {

void HUDElement::OnCreate() {
    rect = GetComponent<engine::RectNode>();
    if (engine::Canvas* canvas = GetComponentInParent<engine::Canvas>())
        canvasRect = &canvas->GetRectNode();
}

void HUDElement::OnFrame() {
    // With either one missing the element stays where it was last put.
    if (!Camera || !Target)
        return;
    const engine::Vec3 screen = Camera->WorldToScreenPoint(Target->Position() + TargetOffset);
    // The projected depth is dropped, keeping the element at z 0.
    GetNode().SetPosition({screen.x, screen.y, 0.0f});
    if (EnableClamp && rect && canvasRect)
        Clamp(*canvasRect, *rect, ClampOffset);
}

void HUDElement::Clamp(const engine::RectNode& canvasRect, engine::RectNode& rect,
                       engine::Vec2 offset) {
    UIUtility::ClampRect(canvasRect, rect, offset);
}

}  // namespace uikit
