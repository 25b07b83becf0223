#pragma once
// Keeps the direct children of its node as wide and/or as tall as a reference node: after the
// frame's other work, whenever the reference's size has changed, and whenever a child joins or
// leaves (in the layout pass of the same frame). Children are expected to be anchored at a
// point, so that their size delta is their size; the dimension not copied is left alone.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutController.h"

namespace engine {
class RectNode;
}

namespace uikit {

class UIChildSizeSync : public engine::Component, public engine::LayoutController {
public:
    // Scene data.
    engine::RectNode* Reference = nullptr;  // must outlive this component or be cleared
    bool width = false;
    bool height = false;

    // Resizes the children now.
    void Calculate();

    void OnCreate() override;
    void OnLateFrame() override;
    void ApplyLayout() override;

private:
    void FollowReference();

    engine::Vec2 tempSize{0.0f};  // the reference size last applied
};

}  // namespace uikit
