/*
 * Pays money from the bag to the pad's receiver in timed pieces. Entering a pad stores the
 * receiver, clears the piece size and starts the timer; OnFrame then waits for the interval, an
 * available receiver and a standing avatar before it calls Pay. Pay sizes the piece, spawns it,
 * charges the bag and hands it to Send.
 */
#include "game/interaction/PayInteractionAbility.h"

#include <algorithm>
#include <cassert>

#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/services/Haptics.h"
#include "game/character/CharacterController.h"
#include "game/data/BagData.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemData.h"
#include "game/data/ItemType.h"
#include "game/item/IItemReceiver.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemTumble.h"
#include "game/points/StopPoint.h"
#include "game/world/GameController.h"

namespace game {

std::int32_t PayInteractionAbility::FirstPieceSize(std::int32_t need, std::int32_t held) {
    // Integer division rounds down: need 250 and held 95 give 95 / 10 = 9, so ten pieces pay 90
    // and an eleventh pays the last 5. With 15 payable the result is 1.
    const std::int32_t size = std::min(need, held) / kPiecesPerStay;
    return size < 2 ? 1 : size;
}

void PayInteractionAbility::OnStart() {
    characterController = GetComponentInParent<CharacterController>();
    GameDataController* gameData = GameDataController::Instance();
    assert(gameData && "PayInteractionAbility needs a GameDataController in the scene");
    money = gameData ? &gameData->Data().BagData.GetItem(ItemType::kMoney) : nullptr;
}

void PayInteractionAbility::OnEnterStopPoint(StopPoint& stopPoint) {
    receiver = ItemReceiverHandle(stopPoint.GetComponent<IItemReceiver>());
    // Zero makes the first payment of this stay choose a new size, even when the same pad is
    // entered again.
    sendCount = 0;
    delay.Start();
}

void PayInteractionAbility::OnExitStopPoint(StopPoint& stopPoint) {
    // The exit of an earlier pad can arrive after a new one was entered; the new pad's receiver
    // must survive it.
    if (IsCurrentStopPoint(stopPoint))
        receiver = ItemReceiverHandle();
}

bool PayInteractionAbility::IsAvatarMoving() const {
    return characterController && characterController->IsMove();
}

void PayInteractionAbility::OnFrame() {
    if (!IsAtStopPoint())
        return;
    IItemReceiver* target = receiver.Get();
    // A refusal here leaves the timer running, so an avatar that ran across the pad for longer
    // than kPayInterval pays in the first frame in which it stands still.
    if (!target || !delay.IsTimeOut(kPayInterval) || !target->IsItemReceiverAvailable() ||
        IsAvatarMoving())
        return;
    // The next attempt comes kPayInterval later, whether or not anything is paid now.
    delay.Start();
    Pay(*target);
}

void PayInteractionAbility::Pay(IItemReceiver& target) {
    const std::int32_t need = target.RequirementItemCount();
    const std::int32_t held = money ? money->ItemCount() : 0;
    // Past this point money is not null, because a missing entry counts as 0 held; the uses below
    // depend on that.
    if (need <= 0 || held <= 0)
        return;
    if (sendCount == 0)
        sendCount = FirstPieceSize(need, held);
    // Limits the piece by all three amounts, so neither the need nor the bag is overdrawn: need
    // 160, size 9 and held 5 give 5.
    const std::int32_t piece = std::min({need, sendCount, held});
    // The reduced size becomes the limit for the rest of the stay. It is stored before the spawn,
    // so an attempt without an item still leaves the size chosen.
    sendCount = piece;
    // The piece is taken before the money: a pool that cannot give one must not cost any.
    GameController* game = GameController::Instance();
    assert(game && "PayInteractionAbility needs a GameController in the scene");
    ItemObject* item =
        game ? game->SpawnItem(GetNode().Position(), money->ItemName, piece) : nullptr;
    if (!item)
        return;
    // Charged by exactly the units the spawned item carries, and before Send, so the bag is
    // already reduced when the receiver gets involved.
    money->Bag()->Add(*money, -piece);
    Send(*item, target);
}

void PayInteractionAbility::Send(ItemObject& item, IItemReceiver& target) {
    item.AutoRemove = true;
    item.GetNode().SetRotation(ItemTumble::Random());
    const float x = engine::Random::Range(-kSpreadX, kSpreadX);
    const float z = engine::Random::Range(-kSpreadZ, kSpreadZ);
    // The offset is horizontal only, which spreads the landing places without changing their
    // height.
    item.TargetPositionOffset = engine::Vec3(x, 0.0f, z);
    item.LerpJump = kLerpJump;
    item.Send(target);
    engine::Haptics::Light();
}

}  // namespace game
