#pragma once
// Hands goods from the avatar's carried column to the receiver of a pad (the first IItemReceiver
// on the pad's object or above it: a store, the car wash, a car, a bin), one every
// kGiveInterval game seconds while the receiver wants any. A receiver that wants one kind gets
// the topmost resting item of that kind, wherever it sits in the column; one that wants any kind
// gets the top item.
//
// Receivers say they want nothing through a requirement of 0 (a car without an open order, a
// full store); their availability is not consulted. The pace timer restarts after every
// attempt, given or not.
#include "corelib/time/Delay.h"
#include "game/interaction/StopPointInteractionAbility.h"
#include "game/item/ItemReceiverHandle.h"

namespace game {

class IItemReceiver;
class VerticalItemStack;

class PortableItemTransferAbility : public StopPointInteractionAbility {
public:
    // Least game seconds between two attempts.
    static constexpr float kGiveInterval = 0.5f;

    // Scene data: the avatar's carried column; it must live as long as the ability.
    VerticalItemStack* itemStack = nullptr;

protected:
    void OnFrame() override;
    void OnEnterStopPoint(StopPoint& stopPoint) override;
    void OnExitStopPoint(StopPoint& stopPoint) override;

private:
    void Give(IItemReceiver& target);

    ItemReceiverHandle receiver;
    corelib::Delay delay;
};

}  // namespace game
