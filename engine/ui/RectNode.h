#pragma once
// The rectangle of a UI element, kept on its scene object's Node.
//
// Geometry follows the usual anchor model. The parent RectNode's rectangle P (in the parent's
// local space) gives two anchor points, P.min + anchorMin * P.size and P.min + anchorMax *
// P.size. The element's size is (anchorMax - anchorMin) * P.size + sizeDelta, so equal anchors
// give a fixed size and anchors 0..1 stretch with the parent. The pivot is the point of the
// element's own rectangle that sits at its Node's position; the local rectangle is therefore
// (-pivot * size, size) in the element's local space.
//
// Position: the Node's local position is the only stored position. The anchored position is
// derived from it, as the pivot's offset from the anchor reference point (the anchor points
// interpolated by the pivot). Moving the Node (SetPosition, a tween of its local position)
// moves the anchored position with it, and SetAnchoredPosition writes the Node. When anchors,
// pivot or size change, the anchored position is kept and the Node is rewritten. When a
// rectangle changes, its child RectNodes keep their anchored positions and stretched children
// resize; the parent's and its own layout controllers are marked for the next layout pass.
//
// An element whose parent has no RectNode measures against an empty rectangle at the parent's
// origin, so its anchored position is its local position. Give a parent its RectNode before
// positioning the children. Rotation and scale are the Node's own and apply to the rectangle as
// to any child geometry.
#include <array>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectNode : public Component {
public:
    static constexpr Vec2 kDefaultSize{100.0f, 100.0f};

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 anchorMin);
    void SetAnchorMax(Vec2 anchorMax);
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);

    // Offset of the pivot from the anchor reference point, in the parent's local units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Offsets of the lower-left corner from the lower anchor point and of the upper-right
    // corner from the upper anchor point; setting one keeps the opposite corner in place.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // Makes the element `size` wide (or high) with its anchors as they are, about its pivot.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in the element's own local space, relative to its pivot.
    Rect LocalRect() const;
    Vec2 Size() const;
    // World positions of the corners: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    // World position of the centre of the rectangle.
    Vec3 WorldCenter() const;

    // For elements of screen-space canvases, whose world units are screen pixels: the point of
    // the element's plane under `screen` (along the view axis, +z), in local units. False when
    // the plane is edge-on to the view.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The RectNode of the parent object, or nullptr.
    RectNode* ParentRect() const;

    // Asks the layout controllers of this element (layout groups and the like) to run in the
    // next layout pass.
    void MarkLayoutDirty();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class LayoutRebuilder;

    // What a change must keep: the anchored position against the parent's rectangle, and the
    // old local rectangle to tell the children about.
    struct Before {
        Rect parentRect;
        Vec2 anchoredPosition;
        Rect localRect;
    };

    Before Capture() const;
    void Commit(const Before& before);
    Rect ParentLocalRect() const;
    Rect LocalRectIn(const Rect& parentRect) const;
    Vec2 AnchorReferenceIn(const Rect& parentRect) const;
    void WriteAnchoredPosition(const Rect& parentRect, Vec2 position);
    void ParentRectChanged(const Rect& oldParentRect, const Rect& newParentRect);
    void RectChanged(const Rect& oldRect);
    void MarkParentLayoutDirty() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_ = kDefaultSize;
    bool layoutDirty_ = false;  // queued in the layout pass
};

}  // namespace engine
