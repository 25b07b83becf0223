#pragma once
// Receives each movement of the pointer during a drag. An object that takes drags is found by
// this interface: the nearest object with a DragHandler above the press takes the whole drag.
namespace engine {

class PointerEventData;

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
