#pragma once
// Scrolls a scroll view so that a point of its content, or an element, sits in the middle of
// the viewport as far as the content allows: at once, or gradually over real time on an
// OutQuad curve (`speed`: curves per second) in a routine another routine can await.
//
// Points are measured in the content's local units from its lower-left corner. Only the axes
// the view scrolls, and on which the content is larger than the viewport (the content's
// parent), move.
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

#include "engine/ui/ScrollRect.h"

namespace engine {
class RectNode;
}  // namespace engine

namespace uikit {

class ScrollRectExtentions {
public:
    static engine::Vec2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                                       engine::Vec2 focusPoint);
    static engine::Vec2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                                       const engine::RectNode& item);

    static void FocusAtPoint(engine::ScrollRect& scrollView, engine::Vec2 focusPoint);
    static void FocusOnItem(engine::ScrollRect& scrollView, const engine::RectNode& item);

    // The target is taken once, at the start; a scroll view destroyed meanwhile ends the glide.
    static engine::Routine FocusAtPointCoroutine(engine::ScrollRect& scrollView,
                                                 engine::Vec2 focusPoint, float speed);
    static engine::Routine FocusOnItemCoroutine(engine::ScrollRect& scrollView,
                                                const engine::RectNode& item, float speed);

private:
    // Held by handle: a routine runs later than it is made, and the view may be gone by then.
    static engine::Routine GlideTo(engine::Handle<engine::ScrollRect> view, engine::Vec2 target,
                                   float speed);
};

}  // namespace uikit
