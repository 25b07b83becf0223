/*
 * Records at construction whether the receiver is a component, so Get can tell a destroyed one
 * from one that never was.
 */
#include "game/item/ItemReceiverHandle.h"

#include "game/item/IItemReceiver.h"

namespace game {

ItemReceiverHandle::ItemReceiverHandle(IItemReceiver* receiver)
    : receiver(receiver), component(dynamic_cast<engine::Component*>(receiver)) {
    isComponent = static_cast<bool>(component);
}

IItemReceiver* ItemReceiverHandle::Get() const {
    if (isComponent && !component)
        return nullptr;
    return receiver;
}

}  // namespace game
