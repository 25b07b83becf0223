#pragma once
// Receives the release that ends a drag, exactly once per begun drag.
namespace engine {

class PointerEventData;

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
