/*
 * Derives a UI rectangle from anchors, pivot and size delta, and carries changes down the tree. A
 * setter captures the old state, changes its field and commits: the Node is rewritten to keep the
 * anchored position, then RectChanged and ParentRectChanged call each other down through the
 * children whose rectangles change. Rectangles are computed on demand and not cached, so the old
 * ones have to be captured before the change and passed along.
 */
#include "engine/ui/RectNode.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

// A plane closer to edge-on than this (cosine between its normal and the view axis) gives no
// usable intersection.
constexpr float kEdgeOnCosine = 1e-6f;

Vec2 RectMin(const Rect& rect) {
    return {rect.x, rect.y};
}

}  // namespace

void RectNode::SetAnchorMin(Vec2 anchorMin) {
    SetAnchors(anchorMin, anchorMax_);
}

void RectNode::SetAnchorMax(Vec2 anchorMax) {
    SetAnchors(anchorMin_, anchorMax);
}

void RectNode::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_)
        return;
    // Must come before the fields are written, because the anchored position and the rectangle are
    // both computed from them.
    const Before before = Capture();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    Commit(before);
}

void RectNode::SetPivot(Vec2 pivot) {
    if (pivot == pivot_)
        return;
    const Before before = Capture();
    pivot_ = pivot;
    Commit(before);
}

void RectNode::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == sizeDelta_)
        return;
    const Before before = Capture();
    sizeDelta_ = sizeDelta;
    Commit(before);
}

Vec2 RectNode::AnchoredPosition() const {
    return Vec2(GetNode().LocalPosition()) - AnchorReferenceIn(ParentLocalRect());
}

void RectNode::SetAnchoredPosition(Vec2 position) {
    WriteAnchoredPosition(ParentLocalRect(), position);
}

Vec2 RectNode::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

Vec2 RectNode::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_);
}

void RectNode::SetOffsetMin(Vec2 offset) {
    const Vec2 shift = offset - OffsetMin();
    // Shrinking the size by the shift moves both edges about the pivot, so the pivot moves too, to
    // hold the upper-right corner. With size 100, pivot 0.5 and a shift of 10, the size becomes 90
    // and the pivot moves 5: the lower edge goes from -50 to -40 and the upper stays at 50.
    const Vec2 anchored = AnchoredPosition() + shift * (Vec2(1.0f) - pivot_);
    SetSizeDelta(sizeDelta_ - shift);
    SetAnchoredPosition(anchored);
}

void RectNode::SetOffsetMax(Vec2 offset) {
    const Vec2 shift = offset - OffsetMax();
    // The mirror case: the lower-left corner stays because the pivot moves by its own fraction of
    // the growth.
    const Vec2 anchored = AnchoredPosition() + shift * pivot_;
    SetSizeDelta(sizeDelta_ + shift);
    SetAnchoredPosition(anchored);
}

void RectNode::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const auto i = static_cast<int>(axis);
    const Rect parent = ParentLocalRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    Vec2 sizeDelta = sizeDelta_;
    // Solves the size formula of LocalRectIn for the size delta: a parent 400 wide with anchors 0
    // to 1 and a wanted width of 300 gives -100. With equal anchors the delta is the size itself.
    sizeDelta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sizeDelta);
}

Rect RectNode::LocalRect() const {
    return LocalRectIn(ParentLocalRect());
}

Vec2 RectNode::Size() const {
    return LocalRect().Size();
}

std::array<Vec3, 4> RectNode::WorldCorners() const {
    const Rect rect = LocalRect();
    const Node& node = GetNode();
    return {node.TransformPoint(Vec3(rect.x, rect.y, 0.0f)),
            node.TransformPoint(Vec3(rect.x, rect.y + rect.height, 0.0f)),
            node.TransformPoint(Vec3(rect.x + rect.width, rect.y + rect.height, 0.0f)),
            node.TransformPoint(Vec3(rect.x + rect.width, rect.y, 0.0f))};
}

Vec3 RectNode::WorldCenter() const {
    return GetNode().TransformPoint(Vec3(LocalRect().Center(), 0.0f));
}

bool RectNode::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    const Node& node = GetNode();
    const Vec3 normal = node.Forward();
    const float facing = normal.z;  // dot(view axis +z, normal)
    if (std::abs(facing) < kEdgeOnCosine)
        return false;
    const Vec3 origin(screen, 0.0f);
    // Ray and plane intersection, starting at z 0 under the screen point. The distance may be
    // negative, so a plane on the other side of z 0 is hit as well.
    const float distance = glm::dot(node.Position() - origin, normal) / facing;
    const Vec3 hit = origin + kWorldForward * distance;
    local = Vec2(node.InverseTransformPoint(hit));
    return true;
}

bool RectNode::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && LocalRect().Contains(local);
}

RectNode* RectNode::ParentRect() const {
    const Node* parent = GetNode().Parent();
    return parent ? parent->Object().GetComponent<RectNode>() : nullptr;
}

void RectNode::MarkLayoutDirty() {
    LayoutRebuilder::MarkDirty(*this);
}

void RectNode::OnEnabled() {
    MarkLayoutDirty();
    MarkParentLayoutDirty();
}

void RectNode::OnDisabled() {
    MarkParentLayoutDirty();
}

RectNode::Before RectNode::Capture() const {
    const Rect parent = ParentLocalRect();
    return {parent, Vec2(GetNode().LocalPosition()) - AnchorReferenceIn(parent),
            LocalRectIn(parent)};
}

void RectNode::Commit(const Before& before) {
    // The reference point now uses the new anchors and pivot, so the same anchored position gives
    // another local one. In a parent spanning -100 to 100, moving both anchors from 0.5 to 0 with
    // anchored position 0 takes local x from 0 to -100.
    WriteAnchoredPosition(before.parentRect, before.anchoredPosition);
    RectChanged(before.localRect);
}

Rect RectNode::ParentLocalRect() const {
    const RectNode* parent = ParentRect();
    // Recurses through LocalRect up to the first ancestor without a RectNode, so each call costs
    // more the deeper the element is.
    return parent ? parent->LocalRect() : Rect{};
}

Rect RectNode::LocalRectIn(const Rect& parentRect) const {
    const Vec2 size = (anchorMax_ - anchorMin_) * parentRect.Size() + sizeDelta_;
    // Width 200 with pivot 0.25 spans -50 to 150.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectNode::AnchorReferenceIn(const Rect& parentRect) const {
    const Vec2 lower = RectMin(parentRect) + anchorMin_ * parentRect.Size();
    const Vec2 upper = RectMin(parentRect) + anchorMax_ * parentRect.Size();
    return lower + (upper - lower) * pivot_;
}

void RectNode::WriteAnchoredPosition(const Rect& parentRect, Vec2 position) {
    Node& node = GetNode();
    const Vec2 local = AnchorReferenceIn(parentRect) + position;
    const Vec3& current = node.LocalPosition();
    if (local.x == current.x && local.y == current.y)
        return;
    node.SetLocalPosition(Vec3(local, current.z));
}

void RectNode::ParentRectChanged(const Rect& oldParentRect, const Rect& newParentRect) {
    // The parent already reports its new rectangle, so the old state is rebuilt from the one
    // passed in, while the Node still holds its old local position.
    const Rect oldRect = LocalRectIn(oldParentRect);
    const Vec2 anchored = Vec2(GetNode().LocalPosition()) - AnchorReferenceIn(oldParentRect);
    WriteAnchoredPosition(newParentRect, anchored);
    RectChanged(oldRect);
}

void RectNode::RectChanged(const Rect& oldRect) {
    const Rect newRect = LocalRect();
    // Ends the walk at elements of fixed size. A pivot change alone does pass, since it moves the
    // rectangle's origin and with it the children's anchor points.
    if (newRect == oldRect)
        return;
    for (Node* child : GetNode().Children()) {
        if (RectNode* childRect = child->Object().GetComponent<RectNode>()) {
            childRect->ParentRectChanged(oldRect, newRect);
        }
    }
    MarkLayoutDirty();
    MarkParentLayoutDirty();
}

void RectNode::MarkParentLayoutDirty() const {
    if (RectNode* parent = ParentRect())
        parent->MarkLayoutDirty();
}

}  // namespace engine
