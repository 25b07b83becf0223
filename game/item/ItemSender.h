#pragma once
// Sends a number of units to a receiver as a timed series of pieces, for scene wiring: the
// pieces are taken from the game controller's item pool at this component's node and fly one
// every kPieceInterval game seconds, as even as integers allow (ItemPieceSplit).
//
// The same sending loop serves GameController::SendItem (SendPieces).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/item/ItemPieceSplit.h"
#include "game/item/ItemReceiverHandle.h"

namespace game {

class IItemReceiver;
class ItemObject;

class ItemSender : public engine::Component {
public:
    // Game seconds between two pieces of one series.
    static constexpr double kPieceInterval = 0.2;

    // A piece of size units of itemName, ready to fly; null when none can be had.
    using TakePiece = std::function<ItemObject*(std::string_view itemName, std::int32_t size)>;

    // Starts sending itemCount units of itemName to receiver as at most maxPieces pieces, with
    // or without the send sound and vibration, and returns at once. Nothing is sent, and no
    // routine started, when either count is 0 or less. The series ends with this component's
    // object (deactivated or destroyed) and when the receiver is destroyed.
    void Send(IItemReceiver& receiver, std::string itemName, std::int32_t maxPieces,
              std::int32_t itemCount, bool playSound, bool enableVibration);

    // The sending loop: piece i of split is made by takePiece and sent to receiver, then the
    // loop waits kPieceInterval; a piece that cannot be had is skipped without breaking the
    // pace. Ends after the last piece's wait, or early when the receiver is gone.
    static engine::Routine SendPieces(ItemReceiverHandle receiver, std::string itemName,
                                      ItemPieceSplit split, TakePiece takePiece);
};

}  // namespace game
