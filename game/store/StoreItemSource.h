#pragma once
// Hands out a store's finished goods, one unit of stock per item: the avatar's pick-up ability
// and the waiters take from it at the store's out pad. The stock is the store's saved count, so
// every item taken lowers it and refreshes the store's label.
#include <cstdint>

#include "game/item/ItemSourcePointBase.h"

namespace game {

class StoreController;

class StoreItemSource : public ItemSourcePointBase {
public:
    // Scene data: the store whose output this source hands out; it must outlive the source (the
    // source sits on the store's out pad, below the store).
    StoreController* storeController = nullptr;

    // The store's stock; 0 without a store or before it is built.
    std::int32_t RemainingItemCount() const override;
    // With stock left: one item of the store's out kind at its variant's ItemTransferPoint,
    // and the stock one lower (label refreshed). Null, with the stock untouched, when there is
    // no stock or no piece can be had, so a unit is never lost.
    ItemObject* GetItem() override;
};

}  // namespace game
