/*
 * Decides once per drag, at its beginning, whether the drag belongs to this view or to its
 * ancestors. The answer stays in routeToParent, so the following drags and the end reach the same
 * receiver as the beginning. The press goes to both sides, because no direction is known yet.
 */
#include "uikit/scroll/SubScrollRect.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace uikit {

template <typename H>
void SubScrollRect::SendToParents(engine::PointerEventData& eventData,
                                  void (H::*handler)(engine::PointerEventData&)) {
    for (engine::Node* node = GetNode().Parent(); node != nullptr; node = node->Parent())
        engine::EventSystem::Execute<H>(node->Object(), eventData, handler);
}

void SubScrollRect::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    SendToParents(eventData, &engine::InitializePotentialDragHandler::OnInitializePotentialDrag);
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void SubScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    const float across = std::abs(eventData.delta.x);
    const float along = std::abs(eventData.delta.y);
    // In a view that scrolls only vertically, a first delta of (8, 3) goes to the ancestors and
    // (3, 8) stays here. Both comparisons are strict, so an exact diagonal stays here too.
    routeToParent = (!Horizontal() && across > along) || (!Vertical() && across < along);
    if (routeToParent) {
        SendToParents(eventData, &engine::BeginDragHandler::OnBeginDrag);
    } else {
        ScrollRect::OnBeginDrag(eventData);
    }
}

void SubScrollRect::OnDrag(engine::PointerEventData& eventData) {
    if (routeToParent) {
        SendToParents(eventData, &engine::DragHandler::OnDrag);
    } else {
        ScrollRect::OnDrag(eventData);
    }
}

void SubScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    if (routeToParent) {
        SendToParents(eventData, &engine::EndDragHandler::OnEndDrag);
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    routeToParent = false;
}

}  // namespace uikit
