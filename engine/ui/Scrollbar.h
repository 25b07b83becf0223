#pragma once
// A bar with a handle: Value (0..1) is the handle's place along the track and Size (0..1) its
// length as a share of the track, e.g. how much of a list is visible, or a progress bar drawn
// with the handle alone. The handle RectNode is a child of the track (its parent RectNode): the
// bar writes the handle's anchors so that it spans Size of the track at Value, and its offsets
// to zero. Dragging the handle moves the value.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class RectNode;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Component, public BeginDragHandler, public DragHandler {
public:
    float Value() const { return value_; }
    // Clamped to [0, 1]; raises OnValueChanged when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    float Size() const { return size_; }
    // Clamped to [0, 1].
    void SetSize(float size);

    ScrollbarDirection Direction() const { return direction_; }
    void SetDirection(ScrollbarDirection direction);

    // The handle (nullptr: none). It must outlive the bar or be cleared.
    RectNode* HandleRect() const { return handle_; }
    void SetHandleRect(RectNode* handle);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void UpdateHandle() const;
    int AxisIndex() const;
    bool Reversed() const;
    // The value that puts the handle's centre at the track point `local` (track local units).
    float ValueAt(float local) const;

    Event<float> onValueChanged_;
    RectNode* handle_ = nullptr;
    float value_ = 0.0f;
    float size_ = 0.2f;
    float grabOffset_ = 0.0f;  // pointer minus handle centre along the axis, at drag start
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
};

}  // namespace engine
