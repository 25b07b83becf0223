#pragma once
// Arranges the active child RectNodes of its object in a row (HorizontalLayoutGroup, left to
// right) or a column (VerticalLayoutGroup, top to bottom), in sibling order, inside its
// rectangle less the padding, with `spacing` between neighbours.
//
// Sizes: a child keeps its own size on an axis unless the group controls that axis: on the
// cross axis a controlled child fills the inner size, on the main axis the controlled children
// share the inner length equally. With FitToChildren the group sets its own length along the
// main axis to hold its children (padding and spacing included; not with a controlled main
// axis, which would depend on itself) - the usual set-up for the content of a scrolling list.
// Placement: the block of children is aligned inside the inner rectangle by ChildAlignment
// along the main axis, and each child on its own along the cross axis. A child's anchors stay
// as they are; the group writes its position (and controlled sizes).
//
// The group lays out in the layout pass after anything it depends on changes (see
// LayoutController), not at once.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectNode.h"

namespace engine {

class LayoutGroup : public Component, public LayoutController {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
        bool operator==(const Padding&) const = default;
    };

    // The main axis: Horizontal for a row, Vertical for a column.
    RectAxis Axis() const { return axis_; }

    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding);
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment);
    bool ControlChildWidth() const { return controlSize_[0]; }
    void SetControlChildWidth(bool control);
    bool ControlChildHeight() const { return controlSize_[1]; }
    void SetControlChildHeight(bool control);
    bool FitToChildren() const { return fitToChildren_; }
    void SetFitToChildren(bool fit);

    void ApplyLayout() override;

    void OnEnabled() override { MarkDirty(); }

protected:
    explicit LayoutGroup(RectAxis axis) : axis_(axis) {
        children_.reserve(16);
        sizes_.reserve(16);
    }

private:
    // Child sizes and the block's length along the main axis, for the children in children_.
    float MeasureMain(float innerMain);
    void Place(RectNode& child, Vec2 offsetFromTopLeft, Vec2 size, const Rect& inner) const;
    void MarkDirty();

    RectAxis axis_;
    Padding padding_;
    float spacing_ = 0.0f;
    Alignment childAlignment_ = Alignment::UpperLeft;
    bool controlSize_[2] = {false, false};
    bool fitToChildren_ = false;
    std::vector<RectNode*> children_;  // reused by every layout
    std::vector<Vec2> sizes_;
};

}  // namespace engine
