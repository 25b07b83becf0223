/*
 * Builds a piece maker that spawns through the shared ItemPieces and sets the feedback switches,
 * then runs ItemPieces::SendPieces with it as a routine of this component.
 */
#include "game/item/ItemSender.h"

#include <utility>

#include "engine/scene/Node.h"
#include "game/item/ItemObject.h"

namespace game {

void ItemSender::Send(IItemReceiver& receiver, std::string itemName, std::int32_t maxPieces,
                      std::int32_t itemCount, bool playSound, bool enableVibration) {
    const ItemPieceSplit split(itemCount, maxPieces);
    if (split.Pieces() <= 0)
        return;
    // The routine belongs to this component, so the piece maker may use it while it runs.
    ItemPieces::TakePiece takePiece = [this, playSound, enableVibration](
                                          std::string_view name, std::int32_t size) -> ItemObject* {
        // Looked up for each piece, since the owner may go or be replaced during the series;
        // without one the piece is skipped.
        ItemPieces* pieces = ItemPieces::Instance();
        ItemObject* piece = pieces ? pieces->Spawn(GetNode().Position(), name, size) : nullptr;
        if (piece) {
            // Set before the piece is returned, because its Send reads both switches.
            piece->EnableSendSound = playSound;
            piece->EnableSendVibration = enableVibration;
        }
        return piece;
    };
    StartRoutine(ItemPieces::SendPieces(ItemReceiverHandle(&receiver), std::move(itemName), split,
                                        std::move(takePiece)));
}

}  // namespace game
