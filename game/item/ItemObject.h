#pragma once
// A movable good: a pooled object standing for Count units of one item kind. Goods never jump
// between holders: Send flies the object to a receiver (IItemReceiver) along a short arc that
// lasts half a second of game time, and the receiver books it on arrival.
//
// States: in its pool (inactive); lying (active, not flying, perhaps collectible, perhaps under
// a stack or a grid); flying (IsLerping). The component is enabled exactly while the object
// flies, so lying goods cost nothing per frame.
//
// Sound and vibration of Send are paced by two timers shared by every item, so a burst of
// sends is heard and felt at most once per kFeedbackInterval of game time.
#include <cstdint>
#include <string_view>

#include "corelib/time/Delay.h"
#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "game/item/ItemReceiverHandle.h"

namespace corelib {
class PoolObject;
}
namespace engine {
class AudioSource;
class BoxCollider;
}  // namespace engine

namespace game {

class IItemReceiver;
class ItemType;

class ItemObject : public engine::Component {
public:
    // The tag of every item template's root: what the avatar's pick-up contacts look for.
    static constexpr std::string_view kItemTag = "Item";
    // Flight progress per game second: a flight takes 1 / kFlightSpeed seconds.
    static constexpr float kFlightSpeed = 2.0f;
    // Least game time between two send sounds, and between two send vibrations.
    static constexpr float kFeedbackInterval = 0.1f;
    // The send sound's pitch is drawn from this range, so a burst does not sound mechanical.
    static constexpr float kMinSendPitch = 0.6f;
    static constexpr float kMaxSendPitch = 0.8f;

    // Scene data: what the object is, set in its template.
    const game::ItemType* ItemType = nullptr;
    // Units this one object stands for (a bundle of 10 money is one object with Count 10).
    std::int32_t Count = 0;
    // Played by Send; when unset, the sound source on the object, if any.
    engine::AudioSource* collectSound = nullptr;

    // Set by senders and receivers before or after Send: the flight reads the first three every
    // frame and AutoRemove on arrival.
    // Destination in the local space of the receiver's node.
    engine::Vec3 TargetPositionOffset{0.0f};
    // Height of the arc's apex above the straight line, in world units.
    float LerpJump = 0.0f;
    // Rotation to reach, local to the receiver's node.
    engine::Quat TargetLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Give the object back to its pool on arrival.
    bool AutoRemove = false;
    // Read only inside Send.
    bool EnableSendVibration = true;
    bool EnableSendSound = true;

    // Invoked with this object at the end of every Send; emptied when taken from the pool.
    engine::Event<ItemObject&> OnSendEvent;

    // Starts a flight from where the object is to receiver. A flying object restarts towards
    // the new receiver; the old one gets no end call.
    void Send(IItemReceiver& receiver);
    // Gives the object back to its pool (an object made by no pool is only switched off).
    void ReturnPool();

    // The current or last receiver; null before the first Send and once it is destroyed.
    IItemReceiver* Receiver() const { return receiver.Get(); }
    bool IsLerping() const { return isLerping; }
    // Whether the avatar can pick the object up by walking into it: its box collider's enabled
    // state. An object without a box collider is never collectible.
    bool IsCollectible() const;
    void SetIsCollectible(bool collectible);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    class SharedDelays;

    // Taken from the pool: everything a flight or a holder may have changed, back to the state
    // of a fresh copy (TargetLocalRotation aside, which every receiver sets).
    void ResetForSpawn();
    // The flight of this frame; true once it has arrived.
    bool Fly(IItemReceiver& target);
    void Land(IItemReceiver& target);
    void StopFlying();
    void PlaySendSound();
    void SendVibration();
    // Whether a paced feedback may go now; starts the timer's next interval when it may.
    static bool TakeFeedbackTurn(corelib::Delay& delay);

    corelib::PoolObject* poolObject = nullptr;
    engine::BoxCollider* boxCollider = nullptr;
    engine::ListenerId spawnListener;
    ItemReceiverHandle receiver;
    engine::Vec3 startPos{0.0f};
    engine::Quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float proggress = 0.0f;
    bool isLerping = false;

    static inline corelib::Delay soundDelay;
    static inline corelib::Delay vibrationDelay;
};

}  // namespace game
