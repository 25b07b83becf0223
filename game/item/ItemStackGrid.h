#pragma once
// A fixed three-dimensional grid of slots on the ground whose contents are saved: it holds a
// number of units spread over a number of visible pieces, remembers both under Key in the
// world record, and rebuilds the pieces when the scene loads. Pieces lying in it are
// collectible; a piece's share of the units is worked out when it leaves (the last one carries
// the remainder), so pieces made here carry Count 0 while they lie.
//
// Layout: cells of the kind's mesh size plus Space; Height layers bottom first, each of
// VerticalItemCount rows from the +z edge towards -z, each of HorizontalItemCount slots from +x
// towards -x; centred on the node in x and z, starting half a cell above it. Pieces take the
// first empty slot in that order.
//
// Every live grid is listed by Key in ItemStackGrids (keys are unique among live grids).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "game/data/ItemStackGridData.h"
#include "game/item/IItemReceiver.h"

namespace game {

class ItemObject;

class ItemStackGrid : public engine::Component, public IItemReceiver {
public:
    struct GridSlot {
        // The piece lying (or landing) there, or null.
        game::ItemObject* ItemObject = nullptr;
        // Slot centre in the grid node's local space.
        engine::Vec3 Pos{0.0f};
        // The piece's send listener that works out its share; set from the start of its flight
        // here (a tip may be caught on the way) until it leaves.
        engine::ListenerId sendListener;
    };
    using Registry = std::map<std::string, ItemStackGrid*, std::less<>>;

    // Live grids by Key.
    static const Registry& ItemStackGrids() { return itemStackGrids; }
    // The live grid registered under key, or null.
    static ItemStackGrid* GetItemStackGrid(std::string_view key);

    // Scene data.
    std::string Key;
    // Units and pieces of a grid that has no saved record yet (pieces capped to the slots).
    std::int32_t startItemCount = 0;
    std::int32_t startItemPieceCount = 0;
    // The kind of every piece; its mesh sizes the cells.
    const game::ItemType* ItemType = nullptr;
    // Slots along the node's z, along its x, and layers along its y.
    std::int32_t VerticalItemCount = 0;
    std::int32_t HorizontalItemCount = 0;
    std::int32_t Height = 0;
    // Gap between neighbouring slots along x, y and z.
    engine::Vec3 Space{0.0f};

    // Raised as a piece starts flying onto the grid, once its units are in the record.
    engine::Event<game::ItemObject&> OnItemReceivedEvent;

    // The saved record (shared with the world record): units held and pieces they are spread
    // over, flying ones included.
    ItemStackGridData& Data() { return *data; }
    const std::vector<GridSlot>& Slots() const { return slots; }
    // The slots the layout fields make room for (the pieces the grid can show at once); known
    // before the grid is created, so pools can be sized from the scene's grids.
    std::int32_t SlotCount() const;
    // The first empty slot in layout order, or null.
    GridSlot* GetAvailableSlot();

    // Sets the record to itemCount units and lays out up to itemPieceCount new pieces in the
    // empty slots; the record then counts the pieces actually laid.
    void Create(std::int32_t itemCount, std::int32_t itemPieceCount);
    // Empties the record and gives every lying piece back to its pool.
    void Clear();
    // Takes one piece's share off the record without touching the slots; returns the share.
    std::int32_t RemoveItem();

    // Receiver: senders that follow demand skip it (nothing wanted), but anyone may send to
    // it; a full grid still takes the units and lets the piece go back to its pool on arrival.
    std::int32_t RequirementItemCount() const override { return 0; }
    const game::ItemType* RequirementItemType() const override { return nullptr; }
    bool IsItemReceiverAvailable() const override { return true; }
    engine::Node& ItemReceiverTransform() override { return GetNode(); }
    void OnItemReceivedStart(game::ItemObject& item) override;
    void OnItemReceivedEnd(game::ItemObject& item) override;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void CreateGrid();
    // The record under Key in the world record, or one of this grid alone when the scene has
    // no world record.
    void BindData();
    void Register();
    // A lying piece becomes collectible and works out its share when it is sent away.
    void HoldLyingPiece(GridSlot& slot);
    void OnSendItem(game::ItemObject& item);
    // A piece in a slot (lying, or flying in) works out its share when it is sent away.
    void ListenForSend(GridSlot& slot);
    // One piece's share of the units, taken off the record.
    std::int32_t TakeShare();
    GridSlot* SlotOf(const game::ItemObject& item);

    static inline Registry itemStackGrids;

    std::vector<GridSlot> slots;
    ItemStackGridData* data = &unsavedData;
    ItemStackGridData unsavedData;
};

}  // namespace game
