/*
 * Exercises a grid that keeps two counts, units and pieces, in a saved record and shows them as
 * item objects in slots. Sending a piece to the grid books its units and reserves a slot at once,
 * before the piece lands; sending one away takes its share out of the record. The tests follow the
 * counts through filling, overflow, emptying, reloading and catches in flight. The record outlives
 * the scene, so a test that needs a fresh grid must go through LoadNewGame.
 */
#include "game/item/ItemStackGrid.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "corelib/pooling/PoolObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/data/WorldDataController.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

using engine::Vec3;
using testing::ItemSceneTest;
using testing::Money;
using testing::RecordingReceiver;

constexpr const char* kKey = "Box Office Money";

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A grid of 2 (x) by 3 (z) slots in 2 layers for money pieces of 1 x 0.5 x 2 with gaps of 0.1:
// cells of 1.1 x 0.6 x 2.1.
class ItemStackGridTest : public ItemSceneTest {
protected:
    ItemStackGridTest() {
        // Reads startUnits and startPieces when the scene loads, not when the fixture is built, so
        // one test can load several grids with different starts.
        BuildScene = [this] {
            engine::SceneObject& object = engine::SceneObject::Create("Money Grid");
            object.GetNode().SetPosition(Vec3(-3.0f, 0.0f, 2.0f));
            auto& grid = object.AddComponent<ItemStackGrid>();
            grid.Key = kKey;
            grid.ItemType = &Money();
            grid.HorizontalItemCount = 2;
            grid.VerticalItemCount = 3;
            grid.Height = 2;
            grid.Space = Vec3(0.1f);
            grid.startItemCount = startUnits;
            grid.startItemPieceCount = startPieces;
        };
    }

    // A new game: no saved record, so the grid starts with the given units and pieces.
    void LoadNewGame(std::int32_t units, std::int32_t pieces) {
        engine::SceneManager::UnloadAll();  // saves on the way out: forget it
        // Has to follow the unload, which would otherwise write the old record again and make the
        // new grid ignore its start values.
        services.prefs.DeleteAll();
        startUnits = units;
        startPieces = pieces;
        LoadItemScene();
    }

    static ItemStackGrid& Grid() {
        // Looked up anew on each call because a reload replaces the grid; a reference kept across
        // a load would point to the old one.
        ItemStackGrid* grid = ItemStackGrid::GetItemStackGrid(kKey);
        EXPECT_NE(grid, nullptr);
        return *grid;
    }

    // The slots holding a piece that lies at the slot, collectible.
    static int LyingPieces() {
        // Checks while it counts: a piece that is still flying, not collectible or off its slot
        // fails the running test.
        int lying = 0;
        for (const ItemStackGrid::GridSlot& slot : Grid().Slots()) {
            const ItemObject* piece = slot.ItemObject;
            if (!piece)
                continue;
            EXPECT_FALSE(piece->IsLerping());
            EXPECT_TRUE(piece->IsCollectible());
            EXPECT_EQ(piece->GetNode().LocalPosition(), slot.Pos);
            ++lying;
        }
        return lying;
    }

    std::int32_t startUnits = 0;
    std::int32_t startPieces = 0;
};

TEST_F(ItemStackGridTest, TwelveSlotsFillInLayoutOrderAndThe13thPieceGoesHomeWithItsUnitsKept) {
    LoadNewGame(0, 0);
    ItemStackGrid& grid = Grid();
    ASSERT_EQ(grid.Slots().size(), 12u);
    std::vector<ItemObject*> sent;
    // One more than the 2 x 3 x 2 = 12 slots.
    for (int i = 0; i < 13; ++i) {
        ItemObject* piece = Spawn(Money(), 5, Vec3(0.0f, 0.0f, -6.0f));
        ASSERT_NE(piece, nullptr);
        piece->Send(grid);
        sent.push_back(piece);
    }
    // 13 pieces of 5 units make 65, though the 13th has no slot and is left out of the piece
    // count.
    EXPECT_EQ(grid.Data().ItemCount, 65) << "units count from the start of their flight";
    EXPECT_EQ(grid.Data().ItemPieceCount, 12);
    world.Run(0.6);

    // Bottom layer first, rows from +z, each row from +x.
    struct Slot {
        int index;
        Vec3 pos;
    };
    // The index is layer * 6 + row * 2 + column: 11 is layer 1, row 2, column 1. Cells are centred
    // on the node in x and z, giving x = 0.55 or -0.55 and z = 2.1, 0 or -2.1. In height they
    // start at the node, with centres at 0.3 and 0.9.
    const Slot layout[] = {
        {0, {0.55f, 0.3f, 2.1f}},   {1, {-0.55f, 0.3f, 2.1f}}, {2, {0.55f, 0.3f, 0.0f}},
        {5, {-0.55f, 0.3f, -2.1f}}, {6, {0.55f, 0.9f, 2.1f}},  {11, {-0.55f, 0.9f, -2.1f}},
    };
    for (const Slot& slot : layout) {
        SCOPED_TRACE(slot.index);
        ExpectNear(grid.Slots()[slot.index].Pos, slot.pos);
        EXPECT_EQ(grid.Slots()[slot.index].ItemObject, sent[slot.index]);
    }
    EXPECT_EQ(LyingPieces(), 12);
    EXPECT_EQ(grid.GetAvailableSlot(), nullptr);
    EXPECT_TRUE(sent[12]->GetComponent<corelib::PoolObject>()->IsReturned());
    EXPECT_EQ(grid.Data().ItemCount, 65);
    EXPECT_EQ(grid.Data().ItemPieceCount, 12);
}

TEST_F(ItemStackGridTest, LeavingPiecesCarryTheirShareAndTheLastOneTheRemainder) {
    struct Case {
        std::int32_t units;
        std::int32_t pieces;
        std::vector<std::int32_t> shares;
    };
    // A share is the units left divided by the pieces left, rounded down. For 10 in 3: 10 / 3 = 3,
    // then 7 / 2 = 3, then 4 / 1 = 4. For 2 in 3: 2 / 3 = 0, then 2 / 2 = 1, then 1.
    const Case cases[] = {{10, 3, {3, 3, 4}}, {2, 3, {0, 1, 1}}, {7, 1, {7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.units << " in " << c.pieces);
        LoadNewGame(c.units, c.pieces);
        ASSERT_EQ(LyingPieces(), c.pieces);
        RecordingReceiver& avatar = AddReceiver(Vec3(0.0f, 0.0f, 4.0f));
        std::vector<std::int32_t> shares;
        for (const ItemStackGrid::GridSlot& slot : Grid().Slots()) {
            if (ItemObject* piece = slot.ItemObject) {
                // The grid writes the share into the piece's Count during Send, so it can be read
                // on the next line.
                piece->Send(avatar);
                shares.push_back(piece->Count);
            }
        }
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(Grid().Data().ItemCount, 0);
        EXPECT_EQ(Grid().Data().ItemPieceCount, 0);
        EXPECT_EQ(Grid().GetAvailableSlot(), &Grid().Slots()[0]) << "the emptied slots are free";
        EXPECT_EQ(Grid().RemoveItem(), 0);
        EXPECT_EQ(Grid().Data().ItemPieceCount, 0) << "an empty grid stays at 0 pieces";
    }
}

TEST_F(ItemStackGridTest, AReloadedSceneRebuildsThePiecesFromTheSavedRecord) {
    LoadNewGame(10, 3);
    ASSERT_EQ(LyingPieces(), 3);
    // Adds 2 pieces of 5 units to the starting 3 pieces and 10 units, which makes the 5 and 20
    // expected after the reload.
    for (int i = 0; i < 2; ++i) Spawn(Money(), 5)->Send(Grid());
    world.Run(0.6);
    ASSERT_EQ(LyingPieces(), 5);

    // Loads without clearing the preferences, so the saved record wins over the start values of 10
    // and 3.
    LoadItemScene();
    EXPECT_EQ(ItemStackGrid::ItemStackGrids().size(), 1u) << "the unloaded grid left the registry";
    EXPECT_EQ(&Grid().Data(), &WorldDataController::Instance()->Data().ItemStackGrids.front());
    EXPECT_EQ(Grid().Data().ItemCount, 20);
    EXPECT_EQ(Grid().Data().ItemPieceCount, 5);
    EXPECT_EQ(LyingPieces(), 5);
    EXPECT_NE(Grid().Slots()[4].ItemObject, nullptr) << "filled in layout order";
    EXPECT_EQ(Grid().Slots()[5].ItemObject, nullptr);

    // A record with more pieces than slots: one piece a slot, and the record says so.
    Grid().Data().ItemPieceCount = 99;
    LoadItemScene();
    // The piece count is cut to the 12 slots while the 20 units stay: pieces are a display of the
    // units, not their source.
    EXPECT_EQ(LyingPieces(), 12);
    EXPECT_EQ(Grid().Data().ItemPieceCount, 12);
    EXPECT_EQ(Grid().Data().ItemCount, 20);
    EXPECT_EQ(ItemStackGrid::GetItemStackGrid("No Such Grid"), nullptr);
}

TEST_F(ItemStackGridTest, APieceCaughtInFlightLeavesWithItsShareAndFreesItsSlot) {
    LoadNewGame(0, 0);
    ItemStackGrid& grid = Grid();
    RecordingReceiver& avatar = AddReceiver(Vec3(0.0f, 0.0f, 4.0f));
    ItemObject* landing = Spawn(Money(), 3, Vec3(0.0f, 0.0f, -6.0f));
    ItemObject* caught = Spawn(Money(), 8, Vec3(0.0f, 0.0f, -6.0f));
    ASSERT_NE(landing, nullptr);
    ASSERT_NE(caught, nullptr);
    landing->Send(grid);
    caught->Send(grid);
    ASSERT_EQ(grid.Data().ItemCount, 11);
    // One frame is far too short for a landing, so both pieces are still in the air.
    world.Step();
    // A tip is collectible in flight: the avatar runs into it before it lands.
    caught->Send(avatar);
    // It brought 8 units, but the grid holds 11 in 2 pieces, so its share is 11 / 2 = 5.
    EXPECT_EQ(caught->Count, 5) << "the caught piece leaves with its share, as a lying one would";
    EXPECT_EQ(grid.Data().ItemCount, 6);
    EXPECT_EQ(grid.Data().ItemPieceCount, 1);
    EXPECT_EQ(grid.GetAvailableSlot(), &grid.Slots()[1]) << "its slot is free again";
    world.Run(0.6);
    EXPECT_EQ(LyingPieces(), 1);
    // The last piece takes the rest: nothing is made or lost.
    landing->Send(avatar);
    // It brought 3 and leaves with 6: 5 + 6 is the 11 that came in.
    EXPECT_EQ(landing->Count, 6);
    EXPECT_EQ(grid.Data().ItemCount, 0);
}

TEST_F(ItemStackGridTest, APieceFlyingOntoAFullGridCannotBeCaught) {
    LoadNewGame(0, 0);
    ItemStackGrid& grid = Grid();
    // No step is needed to fill the grid, as a slot is taken when the flight starts.
    for (std::size_t i = 0; i < grid.Slots().size(); ++i) {
        ItemObject* piece = Spawn(Money(), 1, Vec3(0.0f, 0.0f, -6.0f));
        ASSERT_NE(piece, nullptr);
        piece->Send(grid);
    }
    ItemObject* extra = Spawn(Money(), 5, Vec3(0.0f, 0.0f, -6.0f));
    ASSERT_NE(extra, nullptr);
    // Switched on first, so that the false below has to come from the send to the full grid.
    extra->SetIsCollectible(true);
    extra->Send(grid);
    EXPECT_FALSE(extra->IsCollectible()) << "its units are the grid's already";
    // 12 pieces of 1 and the extra 5. Were it caught now, those 5 units would count both here and
    // with the catcher.
    EXPECT_EQ(grid.Data().ItemCount, 17);
}

}  // namespace
}  // namespace game
