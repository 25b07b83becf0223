/*
 * Puts the site's goods within the avatar's reach: a grid of starting money, a take pad before
 * each supply stand and a give pad before the bin. PadKit makes the pads, and this code then adds
 * the component or sign that gives each its purpose. The three steps don't depend on each other,
 * but the item catalog must be filled first because kinds are looked up in it.
 */
#include "content/wiring/PadBuilder.h"

#include <vector>

#include "content/site/SitePlaces.h"
#include "content/tables/Balance.h"
#include "content/tables/ItemCatalog.h"
#include "content/tables/ItemIcons.h"
#include "content/wiring/PadKit.h"
#include "engine/scene/SceneObject.h"
#include "game/data/ItemType.h"
#include "game/item/BinController.h"
#include "game/item/ItemSourcePoint.h"
#include "game/item/ItemStackGrid.h"
#include "game/points/StopPoint.h"

namespace content {

namespace {

// Money lies in a grid of 3 x 2 slots, up to 5 high.
constexpr int kGridColumns = 3;
constexpr int kGridRows = 2;
// Together 3 x 2 x 5 gives room for 30 pieces.
constexpr int kGridLayers = 5;
const engine::Vec3 kGridSpace{0.05f, 0.0f, 0.05f};
// Pads stand this far in front of what they serve.
constexpr float kSupplyPadDistance = 2.6f;
constexpr float kBinPadDistance = 1.6f;

void BuildStartMoney(const Balance& balance, engine::SceneObject* place) {
    if (!place)
        return;
    auto& grid = place->AddComponent<game::ItemStackGrid>();
    // The key names the grid in saved games, so changing it would cut existing saves off from
    // their money.
    grid.Key = PadBuilder::kStartMoneyKey;
    grid.ItemType = ItemCatalog::Current().Get(game::ItemType::kMoney);
    grid.HorizontalItemCount = kGridColumns;
    grid.VerticalItemCount = kGridRows;
    grid.Height = kGridLayers;
    grid.Space = kGridSpace;
    grid.startItemCount = balance.StartGridMoney;
    grid.startItemPieceCount = balance.StartGridPieces;
}

// A supply whose item is not in the catalog gets no pad at all.
void BuildSupplies(const std::vector<SitePlaces::Supply>& supplies) {
    for (const SitePlaces::Supply& supply : supplies) {
        const game::ItemType* kind = ItemCatalog::Current().Get(supply.Item);
        if (!kind)
            continue;
        engine::Node& stand = supply.Stand->GetNode();
        game::StopPoint& pad = PadKit::AddPad("Take Pad", stand, {0.0f, kSupplyPadDistance},
                                              PadKit::kTakePad, PadKit::kTakeColor);
        PadKit::Sign(pad.Object(), kind->ItemName);
        auto& source = pad.Object().AddComponent<game::ItemSourcePoint>();
        source.ItemType = kind;
        // The goods spawn at the stand, while the source itself sits on the pad 2.6 in front of
        // it.
        source.SpawnPoint = &stand;
    }
}

// The controller goes on the bin itself and the pad becomes its child, so the pad moves and turns
// with the bin.
void BuildBin(engine::SceneObject* bin) {
    if (!bin)
        return;
    bin->AddComponent<game::BinController>();
    game::StopPoint& pad = PadKit::AddPad("Bin Pad", bin->GetNode(), {0.0f, kBinPadDistance},
                                          PadKit::kGivePad, PadKit::kGiveColor);
    PadKit::Sign(pad.Object(), ItemIcons::kBin);
}

}  // namespace

void PadBuilder::Build(const Balance& balance, const SitePlaces& places) {
    BuildStartMoney(balance, places.StartMoney);
    BuildSupplies(places.Supplies);
    BuildBin(places.Bin);
}

}  // namespace content
