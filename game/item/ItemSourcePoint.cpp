/*
 * Turns each request into one spawn through the shared ItemPieces, at SpawnPoint or at the
 * source's own node.
 */
#include "game/item/ItemSourcePoint.h"

#include <cassert>

#include "engine/scene/Node.h"
#include "game/data/ItemType.h"
#include "game/item/ItemPieces.h"

namespace game {

ItemObject* ItemSourcePoint::GetItem() {
    assert(ItemType && "ItemSourcePoint needs its ItemType set in the scene data");
    ItemPieces* pieces = ItemPieces::Instance();
    assert(pieces && "ItemSourcePoint::GetItem needs an ItemPieces in the scene");
    // With NDEBUG the asserts above are compiled out, so the same faults end here with null.
    if (!ItemType || !pieces)
        return nullptr;
    const engine::Node& spawnPoint = SpawnPoint ? *SpawnPoint : GetNode();
    return pieces->Spawn(spawnPoint.Position(), ItemType->ItemName, 1);
}

}  // namespace game
