#pragma once
// The owner of the item pieces (execution order -100, so that it is there before the places
// that take pieces when they are created): takes pieces from the item pool and sends units as
// timed series of pieces, one every kPieceInterval game seconds, as even as integers allow
// (ItemPieceSplit). Every sender of pieces (sources, grids, ItemSender and the game
// controller's front) goes through it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/item/ItemPieceSplit.h"
#include "game/item/ItemReceiverHandle.h"

namespace corelib {
class SceneObjectPool;
}

namespace game {

class IItemReceiver;
class ItemObject;

class ItemPieces : public engine::Component {
public:
    static constexpr int kExecutionOrder = -100;
    // Game seconds between two pieces of one series.
    static constexpr double kPieceInterval = 0.2;

    using OnSpawnItem = std::function<void(ItemObject&)>;
    // A piece of size units of itemName, ready to fly; null when none can be had.
    using TakePiece = std::function<ItemObject*(std::string_view itemName, std::int32_t size)>;

    // The live owner (a later one replaces an earlier one); null when there is none.
    static ItemPieces* Instance() { return instance; }

    // Scene data: the pools of item pieces, one pool per item name.
    corelib::SceneObjectPool* itemPool = nullptr;

    int ExecutionOrder() const override { return kExecutionOrder; }

    // A piece from the item pool named itemName, standing for count items, at position; null
    // when none can be had.
    ItemObject* Spawn(const engine::Vec3& position, std::string_view itemName, std::int32_t count);
    // Sends itemCount items to receiver as at most maxPieces pieces, each spawned at
    // spawnPosition and handed to onSpawnItem (when given) before it flies. Returns at once;
    // the series runs on this component and ends early when the receiver is destroyed.
    void Send(const engine::Vec3& spawnPosition, IItemReceiver& receiver, std::string itemName,
              std::int32_t itemCount, std::int32_t maxPieces, OnSpawnItem onSpawnItem = {});

    // The sending loop: piece i of split is made by takePiece and sent to receiver, then the
    // loop waits kPieceInterval; a piece that cannot be had is skipped without breaking the
    // pace. Ends after the last piece's wait, or early when the receiver is gone.
    static engine::Routine SendPieces(ItemReceiverHandle receiver, std::string itemName,
                                      ItemPieceSplit split, TakePiece takePiece);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    // The series of Send, owning the spawn position and the caller's callback.
    engine::Routine SendSeries(ItemReceiverHandle receiver, std::string itemName,
                               ItemPieceSplit split, engine::Vec3 spawnPosition,
                               OnSpawnItem onSpawnItem);

    static inline ItemPieces* instance = nullptr;
};

}  // namespace game
