#pragma once
// Pays the player's money into the receiver on a pay pad (an unlock point) while the avatar
// stands still on it.
//
// At most one piece every kPayInterval game seconds, and only in frames in which the avatar is
// not running, so stopping on the pad starts payment within kPayInterval. The piece size is
// chosen once per stay, at the first payment: a tenth of what can be paid then (the smaller of
// the receiver's need and the money held), 1 when that is below 2, so the first ten pieces pay
// it off in about a second. Each piece is that size or what is still needed or held, if less.
// The receiver counts pieces in flight against its need, so no more is paid than it needs.
//
// A piece: a money object of the piece's units taken from the item pool at the ability, with a
// random whole-degree tumble, a spread landing offset and a jump of kLerpJump, removed on
// arrival; the bag loses the units when the piece leaves, and a light vibration follows. A piece
// the pool cannot give costs nothing.
#include <cstdint>

#include "corelib/time/Delay.h"
#include "game/interaction/StopPointInteractionAbility.h"
#include "game/item/ItemReceiverHandle.h"

namespace game {

class CharacterController;
class IItemReceiver;
class ItemData;
class ItemObject;

class PayInteractionAbility : public StopPointInteractionAbility {
public:
    // Least game seconds between two payment attempts.
    static constexpr float kPayInterval = 0.1f;
    // The piece size of a stay is what can be paid divided by this.
    static constexpr std::int32_t kPiecesPerStay = 10;
    static constexpr float kLerpJump = 1.25f;
    // Landing offsets are drawn from [-kSpreadX, kSpreadX] x {0} x [-kSpreadZ, kSpreadZ].
    static constexpr float kSpreadX = 0.3f;
    static constexpr float kSpreadZ = 0.35f;

    // The piece size chosen for a stay in which need units are wanted and held are held
    // (both above 0).
    static std::int32_t FirstPieceSize(std::int32_t need, std::int32_t held);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnEnterStopPoint(StopPoint& stopPoint) override;
    void OnExitStopPoint(StopPoint& stopPoint) override;

private:
    bool IsAvatarMoving() const;
    // One payment attempt: the next piece, when anything is needed and held.
    void Pay(IItemReceiver& target);
    // Dresses a piece for its flight and sends it.
    static void Send(ItemObject& item, IItemReceiver& target);

    ItemReceiverHandle receiver;
    // The bag entry "money"; null without a player record.
    ItemData* money = nullptr;
    corelib::Delay delay;
    // The piece size of this stay; 0 until chosen.
    std::int32_t sendCount = 0;
    CharacterController* characterController = nullptr;
};

}  // namespace game
