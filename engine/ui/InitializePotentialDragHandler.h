#pragma once
// Told, at the press, that its object will take the drags of this press should the pointer
// move far enough (it may clear PointerEventData::useDragThreshold).
namespace engine {

class PointerEventData;

class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
