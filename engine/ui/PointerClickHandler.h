#pragma once
// Receives a click: a press it took, released over its object or a descendant, with no drag
// begun in between.
namespace engine {

class PointerEventData;

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
