#pragma once
// What anything that takes items offers to the senders. A flight calls OnItemReceivedStart
// once when it starts (the receiver reserves the units and may set the item's
// TargetPositionOffset, TargetLocalRotation, LerpJump and AutoRemove) and OnItemReceivedEnd once
// when the item arrives (the receiver books Count units and keeps, re-uses or returns the
// object). A flight that is restarted towards another receiver ends without the end call.
//
// A receiver that is a component may be destroyed while items fly to it: the flights notice
// (see ItemReceiverHandle) and give their items back to the pools. Any other receiver must
// outlive the flights sent to it.
#include <cstdint>

namespace engine {
class Node;
}

namespace game {

class ItemObject;
class ItemType;

class IItemReceiver {
public:
    // How many more units the receiver wants now; 0 or less means none. Senders that follow
    // demand cap each piece to it.
    virtual std::int32_t RequirementItemCount() const = 0;
    // The kind it wants; null means any kind.
    virtual const ItemType* RequirementItemType() const = 0;
    // Whether it accepts items at the moment.
    virtual bool IsItemReceiverAvailable() const = 0;
    // The node a flying item is put under; the item's TargetPositionOffset and
    // TargetLocalRotation are relative to it.
    virtual engine::Node& ItemReceiverTransform() = 0;
    virtual void OnItemReceivedStart(ItemObject& item) = 0;
    virtual void OnItemReceivedEnd(ItemObject& item) = 0;

protected:
    ~IItemReceiver() = default;
};

}  // namespace game
