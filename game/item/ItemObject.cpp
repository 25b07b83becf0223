#include "game/item/ItemObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "corelib/pooling/PoolObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Node.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "game/item/IItemReceiver.h"

namespace game {

// The send timers are shared by every item and outlive a run of the runtime, whose clock starts
// again at 0; a timer started in an earlier run would silence the next one. The runtime resets
// its frame systems between runs, so the timers ride along as one (with nothing to step).
class ItemObject::SharedDelays final : public engine::FrameSystem {
public:
    static void Register() {
        static SharedDelays instance;
        static const bool registered =
            (engine::FrameSystems::Register(engine::FramePhase::LateSystems, instance), true);
        (void)registered;
    }

    void Step() override {}
    void Reset() override {
        soundDelay.Stop();
        vibrationDelay.Stop();
    }
};

void ItemObject::OnCreate() {
    SharedDelays::Register();
    poolObject = GetComponentInParent<corelib::PoolObject>(true);
    boxCollider = GetComponent<engine::BoxCollider>();
    if (!collectSound)
        collectSound = GetComponent<engine::AudioSource>();
    if (poolObject)
        spawnListener = poolObject->OnSpawnEvent().Add([this] { ResetForSpawn(); });
    // A holder (a grid) listens while the piece rests with it; room made now keeps
    // that listener from allocating in play.
    OnSendEvent.Reserve(1);
    if (!isLerping)
        SetEnabled(false);
}

void ItemObject::OnDestroyed() {
    if (poolObject && spawnListener)
        poolObject->OnSpawnEvent().Remove(spawnListener);
}

void ItemObject::ResetForSpawn() {
    AutoRemove = false;
    SetIsCollectible(false);
    proggress = 0.0f;
    Count = 0;
    StopFlying();
    EnableSendVibration = true;
    EnableSendSound = true;
    TargetPositionOffset = engine::Vec3(0.0f);
    OnSendEvent.Clear();
    LerpJump = 0.0f;
}

void ItemObject::ReturnPool() {
    if (poolObject)
        poolObject->Return();
    else
        Object().SetActive(false);
}

bool ItemObject::IsCollectible() const {
    return boxCollider && boxCollider->Enabled();
}

void ItemObject::SetIsCollectible(bool collectible) {
    if (boxCollider)
        boxCollider->SetEnabled(collectible);
}

void ItemObject::Send(IItemReceiver& target) {
    receiver = ItemReceiverHandle(&target);
    proggress = 0.0f;
    target.OnItemReceivedStart(*this);
    GetNode().SetParent(&target.ItemReceiverTransform(), true);
    startPos = GetNode().Position();
    startRotation = GetNode().LocalRotation();
    isLerping = true;
    SetEnabled(true);
    if (EnableSendSound)
        PlaySendSound();
    if (EnableSendVibration)
        SendVibration();
    if (!OnSendEvent.Empty())
        OnSendEvent.Invoke(*this);
}

void ItemObject::OnFrame() {
    IItemReceiver* target = receiver.Get();
    if (!isLerping || !target) {
        // Nobody will book the object any more (its receiver was destroyed mid-flight): it
        // goes back to its pool rather than lie about where no holder knows of it.
        const bool abandoned = isLerping;
        StopFlying();
        if (abandoned)
            ReturnPool();
        return;
    }
    if (Fly(*target))
        Land(*target);
}

bool ItemObject::Fly(IItemReceiver& target) {
    proggress += kFlightSpeed * engine::Time::DeltaTime();
    if (proggress >= 1.0f)
        return true;
    // Recomputed every frame, so the item follows a receiver that moves (the avatar).
    const engine::Vec3 end = target.ItemReceiverTransform().TransformPoint(TargetPositionOffset);
    const float t = std::clamp(proggress, 0.0f, 1.0f);
    const engine::Vec3 arc(0.0f, std::sin(proggress * std::numbers::pi_v<float>) * LerpJump, 0.0f);
    GetNode().SetPosition(startPos + (end - startPos) * t + arc);
    GetNode().SetLocalRotation(engine::Math::Slerp(startRotation, TargetLocalRotation, t));
    return false;
}

void ItemObject::Land(IItemReceiver& target) {
    engine::Node& node = GetNode();
    engine::Node& to = target.ItemReceiverTransform();
    // Under the receiver's node the offset is the local position itself: exact, with no round
    // trip through world space.
    if (node.Parent() == &to)
        node.SetLocalPosition(TargetPositionOffset);
    else
        node.SetPosition(to.TransformPoint(TargetPositionOffset));
    node.SetLocalRotation(TargetLocalRotation);
    // Landed before the receiver hears of it, so a receiver that sends the item on at once
    // starts a flight that nothing here undoes.
    StopFlying();
    target.OnItemReceivedEnd(*this);
    if (AutoRemove && !isLerping)
        ReturnPool();
}

void ItemObject::StopFlying() {
    isLerping = false;
    SetEnabled(false);
}

void ItemObject::PlaySendSound() {
    if (!collectSound || !TakeFeedbackTurn(soundDelay))
        return;
    collectSound->SetPitch(engine::Random::Range(kMinSendPitch, kMaxSendPitch));
    collectSound->Play();
}

void ItemObject::SendVibration() {
    if (TakeFeedbackTurn(vibrationDelay))
        engine::Haptics::Light();
}

bool ItemObject::TakeFeedbackTurn(corelib::Delay& delay) {
    if (delay.IsStart() && !delay.IsTimeOut(kFeedbackInterval))
        return false;
    delay.Start();
    return true;
}

}  // namespace game
