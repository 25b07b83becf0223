#pragma once
// Receives the start of a drag: the pointer moved past the drag threshold during a press.
namespace engine {

class PointerEventData;

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
