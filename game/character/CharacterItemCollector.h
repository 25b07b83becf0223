#pragma once
// The avatar's pick-up volume and the receiver of everything that flies into the avatar's
// pocket: goods it runs into and the level-up reward burst. Every unit that arrives goes
// straight into the player's bag; outside creative mode it is also announced through
// OnCollectedItemEvent, which feeds the HUD's plus counters.
//
// Pick-up: a collider tagged "Item" entering the volume (only collectible goods have an enabled
// collider) flies its ItemObject here: no longer collectible (no second contact), back to its
// pool on arrival, a random whole-degree tumble to start from, a jump of 1.5. At most one light
// vibration per 0.1 s of game time, shared by all collectors, on top of the goods' own send
// feedback.
//
// The component sits on the object of the avatar's trigger collider (a SphereCollider).
#include <cstdint>
#include <limits>
#include <string_view>

#include "corelib/time/Delay.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/item/IItemReceiver.h"
#include "game/world/IRewardCollector.h"

namespace game {

class ItemData;

class CharacterItemCollector : public engine::Component,
                               public IItemReceiver,
                               public IRewardCollector {
public:
    // Least game time between two pick-up vibrations.
    static constexpr float kVibrationInterval = 0.1f;
    static constexpr float kPickUpLerpJump = 1.5f;
    static constexpr float kRewardLerpJump = 2.0f;
    // A reward flies as pieces of a tenth of it (single units when a tenth is below 2), one
    // every kRewardInterval, from points up to kRewardSpread from the avatar on either ground
    // axis.
    static constexpr std::int32_t kRewardPieces = 10;
    static constexpr double kRewardInterval = 0.1;
    static constexpr float kRewardSpread = 0.75f;

    // Raised when a piece arrives outside creative mode, with its kind and units: the HUD's
    // collected-item counter listens (set in the scene data).
    engine::Event<const ItemType&, std::int32_t> OnCollectedItemEvent;

    // Starts the reward burst of itemCount units of itemType flying from around the avatar into
    // the collector and returns at once; several bursts may run together. A count <= 0 or a
    // null kind does nothing. Units that cannot fly (no pool of that kind, or the collector
    // switched off mid-burst, which ends the burst) are booked into the bag directly, so a
    // reward is never lost; pieces already flying land once the collector is active again.
    void CollectRewards(const ItemType* itemType, std::int32_t itemCount) override;

    // Receiver: takes any amount of anything, always.
    std::int32_t RequirementItemCount() const override {
        return std::numeric_limits<std::int32_t>::max();
    }
    const ItemType* RequirementItemType() const override { return nullptr; }
    bool IsItemReceiverAvailable() const override { return true; }
    engine::Node& ItemReceiverTransform() override { return GetNode(); }
    // The piece flies to the collector's origin.
    void OnItemReceivedStart(ItemObject& item) override;
    // Lands the piece's units in the bag and announces them (see OnCollectedItemEvent).
    void OnItemReceivedEnd(ItemObject& item) override;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnCreate() override;

private:
    class SharedDelay;
    class RewardRemainder;

    engine::Routine RewardBurst(const ItemType& itemType, std::int32_t itemCount);
    void PickUp(ItemObject& item);
    // One piece of the reward burst, sent; false when no piece could be had.
    bool SendRewardPiece(const ItemType& itemType, std::int32_t units);
    static void Vibrate();
    // count units of itemName straight into the bag.
    static void AddToBag(std::string_view itemName, std::int32_t count);
    // Books a piece just sent here as on its way into the bag (BagData::Expect).
    static void ExpectInBag(const ItemObject& item);
    // The bag's entry of itemName; null while no game data runs.
    static ItemData* BagEntry(std::string_view itemName);

    static inline corelib::Delay vibrationDelay;
};

}  // namespace game
