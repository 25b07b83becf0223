#include "game/item/ItemSender.h"

#include <utility>

#include "engine/routine/Waits.h"
#include "engine/scene/Node.h"
#include "game/item/IItemReceiver.h"
#include "game/item/ItemObject.h"
#include "game/world/GameController.h"

namespace game {

void ItemSender::Send(IItemReceiver& receiver, std::string itemName, std::int32_t maxPieces,
                      std::int32_t itemCount, bool playSound, bool enableVibration) {
    const ItemPieceSplit split(itemCount, maxPieces);
    if (split.Pieces() <= 0)
        return;
    // The routine belongs to this component, so the piece maker may use it while it runs.
    TakePiece takePiece = [this, playSound, enableVibration](std::string_view name,
                                                             std::int32_t size) -> ItemObject* {
        GameController* game = GameController::Instance();
        ItemObject* piece = game ? game->SpawnItem(GetNode().Position(), name, size) : nullptr;
        if (piece) {
            piece->EnableSendSound = playSound;
            piece->EnableSendVibration = enableVibration;
        }
        return piece;
    };
    StartRoutine(SendPieces(ItemReceiverHandle(&receiver), std::move(itemName), split,
                            std::move(takePiece)));
}

engine::Routine ItemSender::SendPieces(ItemReceiverHandle receiver, std::string itemName,
                                       ItemPieceSplit split, TakePiece takePiece) {
    for (std::int32_t i = 0; i < split.Pieces(); ++i) {
        const std::int32_t size = split.SizeOf(i);
        IItemReceiver* target = receiver.Get();
        if (size == 0 || !target)
            co_return;
        if (ItemObject* piece = takePiece(itemName, size))
            piece->Send(*target);
        co_await engine::Wait(kPieceInterval);
    }
}

}  // namespace game
