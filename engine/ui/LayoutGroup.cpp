/*
 * Arranges children in three steps: collect the active child RectNodes, measure the block along
 * the main axis, then place each child starting from the top-left corner. The setters just store a
 * value and mark the RectNode dirty, so their effect shows once the layout pass calls ApplyLayout.
 * children_ and sizes_ are scratch buffers shared by the steps, with matching indices, so
 * MeasureMain has to run after the collection and before the placing.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Local y grows upwards, so the bottom padding moves the origin while the top padding only
// shortens the height. Padding larger than the rectangle gives a negative size; nothing clamps it
// here.
Rect Inset(const Rect& rect, const LayoutGroup::Padding& padding) {
    return {rect.x + padding.left, rect.y + padding.bottom,
            rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
}

}  // namespace

void LayoutGroup::SetPadding(const Padding& padding) {
    padding_ = padding;
    MarkDirty();
}

void LayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    childAlignment_ = alignment;
    MarkDirty();
}

void LayoutGroup::SetControlChildWidth(bool control) {
    controlSize_[0] = control;
    MarkDirty();
}

void LayoutGroup::SetControlChildHeight(bool control) {
    controlSize_[1] = control;
    MarkDirty();
}

void LayoutGroup::SetFitToChildren(bool fit) {
    fitToChildren_ = fit;
    MarkDirty();
}

void LayoutGroup::ApplyLayout() {
    RectNode* rect = GetComponent<RectNode>();
    if (!rect)
        return;
    children_.clear();
    for (Node* child : GetNode().Children()) {
        if (!child->Object().ActiveInHierarchy())
            continue;
        if (RectNode* childRect = child->Object().GetComponent<RectNode>()) {
            children_.push_back(childRect);
        }
    }
    const auto main = static_cast<int>(axis_);
    const int cross = 1 - main;
    const Vec2 padStart{padding_.left, padding_.top};
    const Vec2 padEnd{padding_.right, padding_.bottom};

    Rect inner = Inset(rect->LocalRect(), padding_);
    const float total = MeasureMain(inner.Size()[main]);
    if (fitToChildren_ && !controlSize_[main]) {
        rect->SetSizeWithCurrentAnchors(axis_, total + padStart[main] + padEnd[main]);
        // The resize moves the edges about the pivot, so the inner rectangle must be read again
        // before anything is placed in it.
        inner = Inset(rect->LocalRect(), padding_);
    }

    // Alignment measured from the top-left corner, the corner the children start from.
    const Vec2 align = AlignmentFraction(childAlignment_);
    const Vec2 fromTopLeft{align.x, 1.0f - align.y};
    const Vec2 innerSize = inner.Size();
    // The slack is split by the alignment fraction: inner 300, block 200 and fraction 0.5 start at
    // 50. A block of 400 starts at -50 and overhangs both ends equally.
    float cursor = fromTopLeft[main] * (innerSize[main] - total);
    for (size_t i = 0; i < children_.size(); ++i) {
        Vec2& size = sizes_[i];
        size[cross] = controlSize_[cross] ? innerSize[cross] : children_[i]->Size()[cross];
        Vec2 offset;
        offset[main] = cursor;
        offset[cross] = fromTopLeft[cross] * (innerSize[cross] - size[cross]);
        Place(*children_[i], offset, size, inner);
        cursor += size[main] + spacing_;
    }
}

float LayoutGroup::MeasureMain(float innerMain) {
    const auto main = static_cast<int>(axis_);
    const size_t count = children_.size();
    sizes_.resize(count);
    if (count == 0)
        return 0.0f;
    const float gaps = spacing_ * static_cast<float>(count - 1);
    // With an inner length of 320, three children and spacing 10, the gaps take 20 and each share
    // is 100. The clamp keeps shares from going negative when the gaps alone exceed the length.
    const float share = std::max(0.0f, (innerMain - gaps) / static_cast<float>(count));
    float total = gaps;
    for (size_t i = 0; i < count; ++i) {
        sizes_[i][main] = controlSize_[main] ? share : children_[i]->Size()[main];
        total += sizes_[i][main];
    }
    return total;
}

void LayoutGroup::Place(RectNode& child, Vec2 offsetFromTopLeft, Vec2 size,
                        const Rect& inner) const {
    if (controlSize_[0])
        child.SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    if (controlSize_[1])
        child.SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
    // Read after the resizing, so it holds on both controlled and uncontrolled axes.
    const Vec2 actual = child.Size();
    // Turns the downward offset into upward y: inner from 0 to 100, offset 10 and child height 30
    // put the child's bottom at 60.
    const Vec2 min{inner.x + offsetFromTopLeft.x,
                   inner.y + inner.height - offsetFromTopLeft.y - actual.y};
    Node& node = child.GetNode();
    // A Node sits at its rectangle's pivot, so the pivot's share of the size is added to the
    // lower-left corner. The z is kept.
    node.SetLocalPosition(Vec3(min + child.Pivot() * actual, node.LocalPosition().z));
}

void LayoutGroup::MarkDirty() {
    if (RectNode* rect = GetComponent<RectNode>())
        rect->MarkLayoutDirty();
}

}  // namespace engine
