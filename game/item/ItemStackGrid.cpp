/*
 * Keeps a pile as two totals, units and pieces, in a data record, and shows it as objects in
 * precomputed slots. An arriving item books its units and takes a slot when its flight starts, and
 * turns collectible when it lands. A leaving piece reports through OnSendEvent, which gives it its
 * share of the units and frees its slot. OnCreate builds the slots and binds the record before it
 * lays pieces, since Create needs both.
 */
#include "game/item/ItemStackGrid.h"

#include <cassert>
#include <cstdio>

#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"
#include "game/data/ItemType.h"
#include "game/data/SaturatingCounter.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemPieces.h"

namespace game {

namespace {

const engine::Quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

ItemStackGrid* ItemStackGrid::GetItemStackGrid(std::string_view key) {
    const auto found = itemStackGrids.find(key);
    return found != itemStackGrids.end() ? found->second : nullptr;
}

void ItemStackGrid::OnCreate() {
    CreateGrid();
    // Needs the slots, and must come before BindData, which passes the capped number on.
    startItemPieceCount = std::min(startItemPieceCount, static_cast<std::int32_t>(slots.size()));
    BindData();
    // Both totals go in by value, so Create can reset the record's piece count and still know how
    // many were asked for.
    Create(data->ItemCount, data->ItemPieceCount);
    Register();
}

void ItemStackGrid::OnDestroyed() {
    // Matched by grid, not by key: a grid that lost its key to another one removes nothing.
    std::erase_if(itemStackGrids, [this](const auto& entry) { return entry.second == this; });
}

std::int32_t ItemStackGrid::SlotCount() const {
    const bool hasMesh = ItemType && ItemType->Mesh;
    if (!hasMesh || Height <= 0)
        return 0;
    return Height * std::max(VerticalItemCount, 0) * std::max(HorizontalItemCount, 0);
}

void ItemStackGrid::CreateGrid() {
    slots.clear();
    const std::int32_t count = SlotCount();
    if (count == 0)
        return;
    const engine::Vec3 cell = ItemType->Mesh->LocalBounds().Size() + Space;
    const std::int32_t rows = std::max(VerticalItemCount, 0);
    const std::int32_t columns = std::max(HorizontalItemCount, 0);
    slots.reserve(static_cast<std::size_t>(count));
    // Every piece sent here is parented to the grid's node, also one that finds the grid full
    // and goes home again: room for a full grid and as many again on their way back keeps a
    // pile filling up to new heights from growing the node's child list in play.
    GetNode().ReserveChildren(static_cast<std::size_t>(GetNode().ChildCount() + 2 * count));
    // Centres the rows on the node: 3 rows of depth 1 start at 1.5 - 0.5 = 1 and lie at 1, 0 and
    // -1. The columns work the same way.
    const float firstZ = cell.z * static_cast<float>(rows) * 0.5f - cell.z * 0.5f;
    const float firstX = cell.x * static_cast<float>(columns) * 0.5f - cell.x * 0.5f;
    // Layer by layer from the bottom, because GetAvailableSlot and Create take the first free slot
    // in this order: the lowest gap is filled first.
    for (std::int32_t layer = 0; layer < Height; ++layer) {
        const float y = cell.y * 0.5f + static_cast<float>(layer) * cell.y;
        for (std::int32_t row = 0; row < rows; ++row) {
            const float z = firstZ - static_cast<float>(row) * cell.z;
            for (std::int32_t column = 0; column < columns; ++column) {
                const float x = firstX - static_cast<float>(column) * cell.x;
                slots.push_back(GridSlot{nullptr, engine::Vec3(x, y, z), {}});
            }
        }
    }
}

void ItemStackGrid::BindData() {
    WorldDataController* world = WorldDataController::Instance();
    assert(world &&
           "an ItemStackGrid keeps its contents in the world record: add a "
           "WorldDataController to the scene");
    if (world) {
        // Points at the world's own record, so every later change of the totals is made there
        // directly.
        data = &world->Data().GetItemStackGridData(Key, startItemCount, startItemPieceCount);
        return;
    }
    // Without a world the grid still works, on a record that lasts only as long as the grid.
    unsavedData.Key = Key;
    unsavedData.ItemCount = startItemCount;
    unsavedData.ItemPieceCount = startItemPieceCount;
    data = &unsavedData;
}

void ItemStackGrid::Register() {
    if (!itemStackGrids.try_emplace(Key, this).second) {
        std::fprintf(stderr,
                     "warning: item grid key \"%s\" is already taken by another grid; only the "
                     "first is listed\n",
                     Key.c_str());
    }
}

ItemStackGrid::GridSlot* ItemStackGrid::GetAvailableSlot() {
    const auto found = std::find_if(slots.begin(), slots.end(),
                                    [](const GridSlot& slot) { return !slot.ItemObject; });
    return found != slots.end() ? &*found : nullptr;
}

ItemStackGrid::GridSlot* ItemStackGrid::SlotOf(const game::ItemObject& item) {
    const auto found = std::find_if(slots.begin(), slots.end(),
                                    [&](const GridSlot& slot) { return slot.ItemObject == &item; });
    return found != slots.end() ? &*found : nullptr;
}

void ItemStackGrid::Create(std::int32_t itemCount, std::int32_t itemPieceCount) {
    data->ItemCount = itemCount;
    data->ItemPieceCount = itemPieceCount;
    if (itemPieceCount <= 0)
        return;
    // Counted anew from the pieces really laid: if 50 are asked for and only 20 slots are free,
    // the record ends at 20 while ItemCount keeps all units.
    data->ItemPieceCount = 0;
    ItemPieces* pieces = ItemPieces::Instance();
    for (GridSlot& slot : slots) {
        if (data->ItemPieceCount >= itemPieceCount)
            break;
        if (slot.ItemObject)
            continue;
        // ItemType is set whenever this loop runs, since without it there are no slots. The piece
        // lies with Count 0 and gets its units in OnSendItem.
        game::ItemObject* piece =
            pieces ? pieces->Spawn(GetNode().TransformPoint(slot.Pos), ItemType->ItemName, 0)
                   : nullptr;
        if (!piece) {
            std::fprintf(stderr,
                         "warning: item grid \"%s\" got no \"%s\" piece from the item pool\n",
                         Key.c_str(), ItemType->ItemName.c_str());
            // The units of pieces not laid are not lost: 30 units with 3 of 5 pieces laid leave as
            // 10 each.
            break;
        }
        ++data->ItemPieceCount;
        // Under the grid, as received pieces are, so the pile moves and goes with its grid.
        piece->GetNode().SetParent(&GetNode(), true);
        piece->GetNode().SetLocalPosition(slot.Pos);
        piece->GetNode().SetLocalRotation(kUpright);
        slot.ItemObject = piece;
        HoldLyingPiece(slot);
    }
}

void ItemStackGrid::Clear() {
    data->ItemCount = 0;
    data->ItemPieceCount = 0;
    for (GridSlot& slot : slots) {
        game::ItemObject* piece = slot.ItemObject;
        if (!piece)
            continue;
        // Unhooked and out of its slot before it goes home, so nothing here still refers to the
        // object when the pool hands it out again.
        piece->OnSendEvent.Remove(slot.sendListener);
        slot.ItemObject = nullptr;
        slot.sendListener = {};
        piece->ReturnPool();
    }
}

std::int32_t ItemStackGrid::RemoveItem() {
    return TakeShare();
}

// Integer shares lose nothing, because the last piece takes all that is left: 10 units on 3 pieces
// leave as 3, then 7 / 2 = 3, then 4.
std::int32_t ItemStackGrid::TakeShare() {
    if (data->ItemPieceCount <= 0)
        return 0;
    const std::int32_t share = data->ItemCount / data->ItemPieceCount;
    data->ItemCount -= share;
    data->ItemPieceCount -= 1;
    return share;
}

void ItemStackGrid::OnItemReceivedStart(game::ItemObject& item) {
    // Booked at the start of the flight, so ItemCount includes units still in the air, and the
    // addition saturates instead of overflowing.
    data->ItemCount = SaturatingCounter::Add(data->ItemCount, item.Count);
    item.TargetLocalRotation = kUpright;
    if (GridSlot* slot = GetAvailableSlot()) {
        ++data->ItemPieceCount;
        item.TargetPositionOffset = slot->Pos;
        slot->ItemObject = &item;
        // A piece collectible in flight (a tip) may be caught before it lands: it leaves with
        // its share like a lying one.
        ListenForSend(*slot);
    } else {
        // Full: the units stay, spread over the pieces already lying; the object goes home,
        // and no one may catch it on the way, since its units are the grid's already.
        item.AutoRemove = true;
        item.SetIsCollectible(false);
    }
    // Invoked after the booking, so listeners find the new totals.
    OnItemReceivedEvent.Invoke(item);
}

void ItemStackGrid::OnItemReceivedEnd(game::ItemObject& item) {
    // An item that got no slot stays uncollectible; AutoRemove sends it home right after this
    // call.
    if (SlotOf(item))
        item.SetIsCollectible(true);
}

void ItemStackGrid::HoldLyingPiece(GridSlot& slot) {
    slot.ItemObject->SetIsCollectible(true);
    ListenForSend(slot);
}

void ItemStackGrid::ListenForSend(GridSlot& slot) {
    slot.sendListener =
        slot.ItemObject->OnSendEvent.Add([this](game::ItemObject& item) { OnSendItem(item); });
}

void ItemStackGrid::OnSendItem(game::ItemObject& item) {
    // The send that starts a flight here ends with this call too.
    if (item.Receiver() == static_cast<IItemReceiver*>(this))
        return;
    // Replaces whatever Count the piece arrived with: one that brought 4 units to a pile now
    // holding 30 on 3 pieces leaves with 10.
    item.Count = TakeShare();
    GridSlot* slot = SlotOf(item);
    if (!slot)
        return;
    // Otherwise later sends between other holders would still reach this grid and take further
    // shares from it.
    item.OnSendEvent.Remove(slot->sendListener);
    slot->ItemObject = nullptr;
    slot->sendListener = {};
}

}  // namespace game
