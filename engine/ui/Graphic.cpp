/*
 * Finds a graphic's rectangle, canvas and drawn alpha on its object and the nodes above; only the
 * rectangle is cached, so a new parent or a fading group shows in the next call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectNode.h"

namespace engine {

RectNode& Graphic::GetRectNode() {
    if (!rect_)
        rect_ = GetComponent<RectNode>();
    if (!rect_)
        rect_ = &Object().AddComponent<RectNode>();
    return *rect_;
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

float Graphic::DrawAlpha() const {
    // Colour alpha 0.8 under two groups at 0.5 each gives 0.2; a disabled group leaves the product
    // unchanged.
    float alpha = color_.w;
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        for (const auto& component : node->Object().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group && group->IsActiveAndEnabled())
                alpha *= group->Alpha();
        }
    }
    return alpha;
}

bool Graphic::ContainsScreenPoint(Vec2 screen) {
    return GetRectNode().ContainsScreenPoint(screen);
}

}  // namespace engine
