#include "game/character/CharacterItemCollector.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/routine/Waits.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Haptics.h"
#include "game/character/CharacterController.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemType.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemTumble.h"
#include "game/world/GameController.h"

namespace game {

// The vibration timer is shared by every collector and outlives a run of the runtime, whose
// clock starts again at 0; a timer started in an earlier run would hold the next one's
// vibrations back. The runtime resets its frame systems between runs, so the timer rides along
// as one (with nothing to step).
class CharacterItemCollector::SharedDelay final : public engine::FrameSystem {
public:
    static void Register() {
        static SharedDelay instance;
        static const bool registered =
            (engine::FrameSystems::Register(engine::FramePhase::LateSystems, instance), true);
        (void)registered;
    }

    void Step() override {}
    void Reset() override { vibrationDelay.Stop(); }
};

// The units of a reward burst that have not flown yet. A burst cut short (its collector switched
// off or destroyed, which ends the routine) books them into the bag as it goes, so no reward is
// lost.
class CharacterItemCollector::RewardRemainder {
public:
    RewardRemainder(std::string_view itemName, std::int32_t count)
        : itemName(itemName), count(count) {}
    ~RewardRemainder() {
        if (count > 0)
            AddToBag(itemName, count);
    }
    RewardRemainder(const RewardRemainder&) = delete;
    RewardRemainder& operator=(const RewardRemainder&) = delete;

    std::string_view itemName;  // the kind's name, which outlives the burst
    std::int32_t count;
};

void CharacterItemCollector::OnCreate() {
    SharedDelay::Register();
}

void CharacterItemCollector::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag(ItemObject::kItemTag))
        return;
    // A piece that touches two colliders of the avatar in one frame is picked up once.
    ItemObject* item = other.Object().GetComponent<ItemObject>();
    if (item && item->IsCollectible())
        PickUp(*item);
}

void CharacterItemCollector::PickUp(ItemObject& item) {
    item.AutoRemove = true;
    item.SetIsCollectible(false);
    item.GetNode().SetRotation(ItemTumble::Random());
    item.TargetLocalRotation = GetNode().Rotation();
    item.LerpJump = kPickUpLerpJump;
    item.Send(*this);
    ExpectInBag(item);
    Vibrate();
}

void CharacterItemCollector::Vibrate() {
    if (vibrationDelay.IsStart() && !vibrationDelay.IsTimeOut(kVibrationInterval))
        return;
    engine::Haptics::Light();
    vibrationDelay.Start();
}

void CharacterItemCollector::OnItemReceivedStart(ItemObject& item) {
    item.TargetPositionOffset = engine::Vec3(0.0f);
}

void CharacterItemCollector::OnItemReceivedEnd(ItemObject& item) {
    if (!item.ItemType)
        return;  // a piece of no kind has nothing to book
    if (ItemData* entry = BagEntry(item.ItemType->ItemName))
        entry->Bag()->Land(*entry, item.Count);
    const GameController* game = GameController::Instance();
    if (!game || !game->IsCreativeMode())
        OnCollectedItemEvent.Invoke(*item.ItemType, item.Count);
}

void CharacterItemCollector::AddToBag(std::string_view itemName, std::int32_t count) {
    if (ItemData* entry = BagEntry(itemName))
        entry->Bag()->Add(*entry, count);
}

void CharacterItemCollector::ExpectInBag(const ItemObject& item) {
    if (!item.ItemType)
        return;
    if (ItemData* entry = BagEntry(item.ItemType->ItemName))
        entry->Bag()->Expect(*entry, item.Count);
}

ItemData* CharacterItemCollector::BagEntry(std::string_view itemName) {
    GameDataController* data = GameDataController::Instance();
    return data ? &data->Data().BagData.GetItem(itemName) : nullptr;
}

void CharacterItemCollector::CollectRewards(const ItemType* itemType, std::int32_t itemCount) {
    if (!itemType || itemCount <= 0)
        return;
    StartRoutine(RewardBurst(*itemType, itemCount));
}

engine::Routine CharacterItemCollector::RewardBurst(const ItemType& itemType,
                                                    std::int32_t itemCount) {
    const std::int32_t tenth = itemCount / kRewardPieces;
    const std::int32_t piece = tenth < 2 ? 1 : tenth;
    RewardRemainder remaining(itemType.ItemName, itemCount);
    while (remaining.count > 0) {
        const std::int32_t units = std::min(piece, remaining.count);
        if (!SendRewardPiece(itemType, units))
            co_return;  // nothing to fly with: the remainder goes straight into the bag
        remaining.count -= units;
        co_await engine::Wait(kRewardInterval);
    }
}

bool CharacterItemCollector::SendRewardPiece(const ItemType& itemType, std::int32_t units) {
    GameController* game = GameController::Instance();
    if (!game)
        return false;
    const CharacterController* avatar = CharacterController::Instance();
    const engine::Vec3 centre = avatar ? avatar->GetNode().Position() : GetNode().Position();
    const float r1 = engine::Random::Range(-kRewardSpread, kRewardSpread);
    const float r2 = engine::Random::Range(-kRewardSpread, kRewardSpread);
    ItemObject* item =
        game->SpawnItem(centre + engine::Vec3(r1, 0.0f, r2), itemType.ItemName, units);
    if (!item)
        return false;
    item->AutoRemove = true;
    engine::Node& node = item->GetNode();
    node.SetRotation(engine::Math::LookRotation(GetNode().Position() - node.Position()));
    item->LerpJump = kRewardLerpJump;
    item->Send(*this);
    ExpectInBag(*item);
    return true;
}

}  // namespace game
