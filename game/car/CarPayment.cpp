#include "game/car/CarPayment.h"

#include <string>

#include "game/data/ItemType.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemStackGrid.h"
#include "game/world/GameController.h"

namespace game {

void CarPayment::Send(const engine::Vec3& from, ItemStackGrid* pile, std::int32_t amount,
                      std::int32_t maxPieces, Look look) {
    GameController* game = GameController::Instance();
    if (!game || !pile)
        return;
    // The look is captured by value: it is small enough for the callback's own buffer, so a
    // payment costs no heap block.
    game->SendItem(from, *pile, std::string(ItemType::kMoney), amount, maxPieces,
                   [look](ItemObject& piece) {
                       piece.LerpJump = look.lerpJump;
                       piece.SetIsCollectible(look.collectible);
                       piece.EnableSendVibration = look.sendVibration;
                       piece.EnableSendSound = look.sendSound;
                   });
}

}  // namespace game
