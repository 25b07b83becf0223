/*
 * Finds, on each axis, the lowest and highest anchored position at which the element's edges still
 * meet the canvas edges, and moves the element to the bound it has passed.
 */
#include "uikit/popup/UIUtility.h"

#include "engine/ui/RectNode.h"

namespace uikit {

namespace {

float ClampAxis(float position, float low, float high) {
    if (position < low)
        return low;
    return position > high ? high : position;
}

}  // namespace

void UIUtility::ClampRect(const engine::RectNode& canvasRect, engine::RectNode& rect,
                          engine::Vec2 offset) {
    const engine::Vec2 canvas = canvasRect.Size();
    const engine::Vec2 size = rect.Size();
    const engine::Vec2 pivot = rect.Pivot();
    // The anchor point relative to the canvas centre.
    const engine::Vec2 anchor = canvas * (rect.AnchorMin() - 0.5f);
    // With a canvas 1000 wide, a 200 wide element, pivot and anchor in the middle and no offset, x
    // may run from -400 to 400.
    const engine::Vec2 low = -canvas * 0.5f - anchor + size * pivot - offset;
    const engine::Vec2 high = canvas * 0.5f - anchor - size * (1.0f - pivot) + offset;
    const engine::Vec2 position = rect.AnchoredPosition();
    rect.SetAnchoredPosition(
        {ClampAxis(position.x, low.x, high.x), ClampAxis(position.y, low.y, high.y)});
}

}  // namespace uikit
