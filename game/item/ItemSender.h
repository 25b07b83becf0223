#pragma once
// Sends a number of units to a receiver as a timed series of pieces, for scene wiring: the
// pieces are taken from the item pool (ItemPieces) at this component's node and fly one every
// kPieceInterval game seconds, as even as integers allow (ItemPieceSplit).
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/item/ItemPieces.h"

namespace game {

class IItemReceiver;

class ItemSender : public engine::Component {
public:
    // Game seconds between two pieces of one series.
    static constexpr double kPieceInterval = ItemPieces::kPieceInterval;

    // Starts sending itemCount units of itemName to receiver as at most maxPieces pieces, with
    // or without the send sound and vibration, and returns at once. Nothing is sent, and no
    // routine started, when either count is 0 or less. The series ends with this component's
    // object (deactivated or destroyed) and when the receiver is destroyed.
    void Send(IItemReceiver& receiver, std::string itemName, std::int32_t maxPieces,
              std::int32_t itemCount, bool playSound, bool enableVibration);
};

}  // namespace game
