#pragma once
// A scroll view that can sit inside another scrolling area (a vertical list on a page of a
// horizontal snapping strip). A drag across its own axes (the larger of the first movement's x
// and y is on an axis it does not scroll) goes to the areas around it instead: every drag
// handler on every ancestor gets the begin, the drags and the end of it. Drags along its axes
// scroll the view itself. The press is announced to the ancestors first, then handled here.
#include "engine/ui/ScrollRect.h"

namespace uikit {

class SubScrollRect : public engine::ScrollRect {
public:
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    // Calls `handler` on every handler component of every ancestor, parent first.
    template <typename H>
    void SendToParents(engine::PointerEventData& eventData,
                       void (H::*handler)(engine::PointerEventData&));

    bool routeToParent = false;
};

}  // namespace uikit
