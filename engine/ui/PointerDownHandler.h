#pragma once
// Receives the press of the pointer on its object's graphics or on those of its descendants
// (the nearest handler above the hit takes the press).
namespace engine {

class PointerEventData;

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
