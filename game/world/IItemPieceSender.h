#pragma once
// How the game controller makes item pieces and sends them to receivers. The item objects and
// their receivers provide it (installed with GameController::SetItemPieceSender); without one,
// SpawnItem has no piece to give and a sending routine only keeps its pace.
#include <cstdint>
#include <string_view>

#include "engine/math/Types.h"

namespace corelib {
class SceneObjectPool;
}

namespace game {

class IItemReceiver;
class ItemObject;

class IItemPieceSender {
public:
    // A piece taken from pool under itemName, standing for count items, placed at position;
    // null when the pool has none to give.
    virtual ItemObject* SpawnItem(corelib::SceneObjectPool& pool, const engine::Vec3& position,
                                  std::string_view itemName, std::int32_t count) = 0;
    // Starts the piece's flight to receiver.
    virtual void Send(ItemObject& piece, IItemReceiver* receiver) = 0;

protected:
    ~IItemPieceSender() = default;
};

}  // namespace game
