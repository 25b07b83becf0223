/*
 * Turns stored units into spawned items, working directly on the store's own record, so no second
 * count has to be kept in step.
 */
#include "game/store/StoreItemSource.h"

#include <cassert>

#include "engine/scene/Node.h"
#include "game/data/IntData.h"
#include "game/data/ItemType.h"
#include "game/store/StoreController.h"
#include "game/store/StoreVariant.h"
#include "game/world/GameController.h"

namespace game {

std::int32_t StoreItemSource::RemainingItemCount() const {
    const IntData* stock = storeController ? storeController->StoreData() : nullptr;
    return stock ? stock->Value : 0;
}

ItemObject* StoreItemSource::GetItem() {
    // A positive count also proves that storeController and its record are not null, which the
    // code below relies on.
    if (RemainingItemCount() <= 0)
        return nullptr;
    const ItemType* outItem = storeController->OutItem;
    GameController* game = GameController::Instance();
    assert(outItem && "StoreItemSource: the store has no OutItem set in the scene data");
    assert(game && "StoreItemSource::GetItem needs a GameController in the scene");
    // Asserts are compiled out under NDEBUG, so the same conditions are tested again here.
    if (!outItem || !game)
        return nullptr;
    const StoreVariant* variant = storeController->CurrentVariant();
    const engine::Node& at =
        variant && variant->ItemTransferPoint ? *variant->ItemTransferPoint : GetNode();
    // The piece comes first: a pool that cannot give one must not cost the store a unit.
    ItemObject* item = game->SpawnItem(at.Position(), outItem->ItemName, 1);
    if (!item)
        return nullptr;
    // Lowered before UpdateUI reads it: with a capacity of 5, a stock of 3 is then shown as 2/5.
    storeController->StoreData()->Value -= 1;
    storeController->UpdateUI();
    return item;
}

}  // namespace game
