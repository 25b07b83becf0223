/*
 * Converts a point or an element of the content into a normalized scroll position and applies it
 * at once or over several frames. The element variants first turn the element's centre into a
 * content point and then share the point calculation. The routine variants work out the target
 * when they are called and hand it to GlideTo, which keeps the view by handle.
 */
#include "uikit/scroll/ScrollRectExtentions.h"

#include <algorithm>

#include "engine/routine/Waits.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollRect.h"

namespace uikit {

engine::Vec2 ScrollRectExtentions::CalculateFocusedScrollPosition(
    const engine::ScrollRect& scrollView, engine::Vec2 focusPoint) {
    // An axis that does not scroll, or whose content fits the viewport, keeps its current value.
    engine::Vec2 position = scrollView.NormalizedPosition();
    const engine::RectNode* content = scrollView.Content();
    const engine::RectNode* viewport = content ? content->ParentRect() : nullptr;
    if (viewport == nullptr)
        return position;
    const engine::Vec2 scale(content->GetNode().LocalScale());
    const engine::Vec2 scaled = content->Size() * scale;
    const engine::Vec2 view = viewport->Size();
    const bool scrolls[2] = {scrollView.Horizontal(), scrollView.Vertical()};
    for (int axis = 0; axis < 2; ++axis) {
        if (scrolls[axis] && scaled[axis] > view[axis]) {
            // The divisor is the hidden length, above zero thanks to the check before. Content of
            // 2000 in a view of 500 with the point at 1000 gives (1000 - 250) / 1500 = 0.5; a
            // point at 100 gives -0.1, clamped to 0.
            position[axis] = std::clamp(
                (focusPoint[axis] * scale[axis] - view[axis] * 0.5f) / (scaled[axis] - view[axis]),
                0.0f, 1.0f);
        }
    }
    return position;
}

engine::Vec2 ScrollRectExtentions::CalculateFocusedScrollPosition(
    const engine::ScrollRect& scrollView, const engine::RectNode& item) {
    const engine::RectNode* content = scrollView.Content();
    if (content == nullptr)
        return scrollView.NormalizedPosition();
    // The converted centre is relative to the content's pivot; adding size times pivot moves the
    // origin to the lower-left corner, as the point variant expects.
    const engine::Vec2 centre(content->GetNode().InverseTransformPoint(item.WorldCenter()));
    return CalculateFocusedScrollPosition(scrollView, centre + content->Size() * content->Pivot());
}

void ScrollRectExtentions::FocusAtPoint(engine::ScrollRect& scrollView, engine::Vec2 focusPoint) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollRectExtentions::FocusOnItem(engine::ScrollRect& scrollView,
                                       const engine::RectNode& item) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

engine::Routine ScrollRectExtentions::FocusAtPointCoroutine(engine::ScrollRect& scrollView,
                                                            engine::Vec2 focusPoint, float speed) {
    return GlideTo(&scrollView, CalculateFocusedScrollPosition(scrollView, focusPoint), speed);
}

engine::Routine ScrollRectExtentions::FocusOnItemCoroutine(engine::ScrollRect& scrollView,
                                                           const engine::RectNode& item,
                                                           float speed) {
    return GlideTo(&scrollView, CalculateFocusedScrollPosition(scrollView, item), speed);
}

engine::Routine ScrollRectExtentions::GlideTo(engine::Handle<engine::ScrollRect> view,
                                              engine::Vec2 target, float speed) {
    if (!view)
        co_return;
    const engine::Vec2 start = view->NormalizedPosition();
    // A speed of 2 takes about half a second. The speed must be above zero, or t does not reach 1.
    for (float t = 0.0f; t < 1.0f; t += speed * engine::Time::UnscaledDeltaTime()) {
        // Fast at first and slower towards the end: t 0.5 is already 0.75 of the way.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        view->SetNormalizedPosition(start + (target - start) * eased);
        co_await engine::NextFrame();
        // The view may have been destroyed during the wait, so the handle is tested again before
        // each use.
        if (!view)
            co_return;
    }
    // The loop ends without applying t 1, so the exact target is set here.
    view->SetNormalizedPosition(target);
}

}  // namespace uikit
