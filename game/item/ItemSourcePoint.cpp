#include "game/item/ItemSourcePoint.h"

#include <cassert>

#include "engine/scene/Node.h"
#include "game/item/ItemType.h"
#include "game/world/GameController.h"

namespace game {

ItemObject* ItemSourcePoint::GetItem() {
    assert(ItemType && "ItemSourcePoint needs its ItemType set in the scene data");
    GameController* game = GameController::Instance();
    assert(game && "ItemSourcePoint::GetItem needs a GameController in the scene");
    if (!ItemType || !game)
        return nullptr;
    const engine::Node& spawnPoint = SpawnPoint ? *SpawnPoint : GetNode();
    return game->SpawnItem(spawnPoint.Position(), ItemType->ItemName, 1);
}

}  // namespace game
