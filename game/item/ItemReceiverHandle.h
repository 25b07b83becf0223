#pragma once
// A receiver held across frames (by a flight, or by a routine that sends pieces over time). A
// receiver that is a component reads as gone once the component is destroyed; any other
// receiver is trusted to outlive its holders. Cheap to copy; Get is an array lookup.
#include "engine/scene/Handle.h"

namespace game {

class IItemReceiver;

class ItemReceiverHandle {
public:
    ItemReceiverHandle() = default;
    explicit ItemReceiverHandle(IItemReceiver* receiver);

    // The receiver, or null for none and for a destroyed one.
    IItemReceiver* Get() const;

private:
    IItemReceiver* receiver = nullptr;
    engine::Handle<engine::Component> component;
    bool isComponent = false;
};

}  // namespace game
