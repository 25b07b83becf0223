#pragma once
// Receives the release of a press that its object took, wherever the pointer is then; a
// drag that another object takes releases the press when it begins.
namespace engine {

class PointerEventData;

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
