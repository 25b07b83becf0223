/*
 * Keeps a value and a size in 0..1 and mirrors them in the anchors of a handle rectangle, so the
 * layout places the handle without pixel arithmetic here. Changes of value pass through Set, which
 * moves the handle before it tells listeners. A drag runs the other way: the pointer becomes a
 * track coordinate, ValueAt turns that into a value, and SetValue moves the handle.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectNode.h"

namespace engine {

namespace {

// NaN reads as 0, so a broken ratio shows an empty bar.
float Clamp01(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::Set(float value, bool notify) {
    value = Clamp01(value);
    // Stopping on an equal value also ends the exchange when a listener writes the same value
    // back.
    if (value == value_)
        return;
    value_ = value;
    UpdateHandle();
    if (notify)
        onValueChanged_.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
    size_ = Clamp01(size);
    UpdateHandle();
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
    direction_ = direction;
    UpdateHandle();
}

void Scrollbar::SetHandleRect(RectNode* handle) {
    handle_ = handle;
    UpdateHandle();
}

int Scrollbar::AxisIndex() const {
    return direction_ == ScrollbarDirection::LeftToRight ||
                   direction_ == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
}

bool Scrollbar::Reversed() const {
    return direction_ == ScrollbarDirection::RightToLeft ||
           direction_ == ScrollbarDirection::TopToBottom;
}

void Scrollbar::UpdateHandle() const {
    if (!handle_)
        return;
    const int axis = AxisIndex();
    // For the reversed directions value 0 belongs at the upper or right end, so the place is
    // mirrored.
    const float place = Reversed() ? 1.0f - value_ : value_;
    Vec2 anchorMin(0.0f);
    Vec2 anchorMax(1.0f);
    // The handle can start only within the share it does not fill: size 0.2 and place 0.5 span 0.4
    // to 0.6, and place 1 spans 0.8 to 1.
    anchorMin[axis] = place * (1.0f - size_);
    anchorMax[axis] = anchorMin[axis] + size_;
    handle_->SetAnchors(anchorMin, anchorMax);
    handle_->SetOffsetMin(Vec2(0.0f));
    handle_->SetOffsetMax(Vec2(0.0f));
}

float Scrollbar::ValueAt(float local) const {
    const RectNode* track = handle_ ? handle_->ParentRect() : nullptr;
    if (!track)
        return value_;
    const int axis = AxisIndex();
    const Rect rect = track->LocalRect();
    const float start = axis == 0 ? rect.x : rect.y;
    const float length = axis == 0 ? rect.width : rect.height;
    const float travel = length * (1.0f - size_);
    // A handle that fills its track has nowhere to go and would mean dividing by zero, so the
    // value stays.
    if (travel <= 0.0f)
        return value_;
    // Undoes UpdateHandle for the handle's centre: on a track from 0 to 100 with size 0.2 the
    // travel is 80, and point 50 gives (50 - 10) / 80 = 0.5.
    const float place = Clamp01((local - start - length * size_ * 0.5f) / travel);
    return Reversed() ? 1.0f - place : place;
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    const RectNode* track = handle_ ? handle_->ParentRect() : nullptr;
    Vec2 local;
    if (!track || !track->ScreenPointToLocalPoint(eventData.position, local))
        return;
    const int axis = AxisIndex();
    const Vec3 centre = track->GetNode().InverseTransformPoint(handle_->WorldCenter());
    // Remembering where the handle was grabbed keeps its centre from jumping to the pointer on the
    // first move.
    grabOffset_ = local[axis] - centre[axis];
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    const RectNode* track = handle_ ? handle_->ParentRect() : nullptr;
    Vec2 local;
    if (!track || !track->ScreenPointToLocalPoint(eventData.position, local))
        return;
    SetValue(ValueAt(local[AxisIndex()] - grabOffset_));
}

}  // namespace engine
