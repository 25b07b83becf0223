/*
 * Checks how a store follows its building level. Until it is built it has no variant and no data;
 * from then on capacity and part positions come from the current variant, and the count from the
 * saved world data. The fixture prepares a two-level store on an inactive object, and a test calls
 * SetLevel before reading the store, its label and its empty image. Soda sent through the game
 * controller takes up room while in flight and joins the record when it lands.
 */
#include "game/store/StoreController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/WorldDataController.h"
#include "game/points/StopPoint.h"
#include "game/store/StoreVariant.h"
#include "game/ui/ItemDisplay.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "tests/game/store/VenueTestKit.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing::Soda;
using testing::TestBuilder;

constexpr const char* kKey = "Popcorn Store";

// A store that takes soda, built by its point in two levels: capacity 10, then 20 with its
// parts elsewhere. Item flights go through the game controller and the item pool.
class StoreControllerTest : public ::testing::Test {
protected:
    StoreControllerTest() {
        testing::BuildItemManagers();
        SceneObject& object = SceneObject::Create("Store");
        object.SetActive(false);
        builder = TestBuilder::Add(object, kKey);
        AddVariant("Small Store", 10, 0.0f);
        AddVariant("Big Store", 20, 5.0f);

        store = &object.AddComponent<StoreController>();
        store->Key = kKey;
        store->InItem = &Soda();
        // The stop points and the label hang under the store and not under a variant, so a level
        // change has to move them to the new variant's places.
        store->InStopPoint =
            &SceneObject::Create("In", &object.GetNode()).AddComponent<StopPoint>();
        store->OutStopPoint =
            &SceneObject::Create("Out", &object.GetNode()).AddComponent<StopPoint>();
        store->UICanvas = &SceneObject::Create("Label", &object.GetNode()).GetNode();
        SceneObject& counter = SceneObject::Create("Counter", store->UICanvas);
        store->CapacityDisplay = &counter.AddComponent<ItemDisplay>();
        store->CapacityDisplay->text = &counter.AddComponent<engine::Text>();
        store->CapacityDisplay->body = &counter.GetNode();
        store->EmptyImage = &counter.AddComponent<engine::Image>();
    }

    // A variant whose parts lie along x from `x`.
    void AddVariant(const std::string& name, int capacity, float x) {
        StoreVariant& variant = builder.AddVariant(name).Object().AddComponent<StoreVariant>();
        variant.Capacity = capacity;
        // The parts stand in a row at z = 3, placed by world position: with `x` = 5 and an offset
        // of 1, the In point comes to (6, 0, 3).
        auto point = [&](const char* part, float offset) {
            SceneObject& node = SceneObject::Create(name + " " + part, &variant.GetNode());
            node.GetNode().SetPosition(Vec3(x + offset, 0.0f, 3.0f));
            return &node.GetNode();
        };
        variant.CanvasPoint = point("Canvas", 0.0f);
        variant.InPoint = point("In", 1.0f);
        variant.OutPoint = point("Out", 2.0f);
        variant.ItemTransferPoint = point("Transfer", 3.0f);
    }

    // Looks the record up by key in the world data and not through the store, so it also works
    // before the store is built.
    static IntData& SavedCount() {
        return WorldDataController::Instance()->Data().GetIntValueData(kKey);
    }
    std::string Label() const { return store->CapacityDisplay->text->GetText(); }
    bool ShowsEmpty() const { return store->EmptyImage->Enabled(); }

    // Soda flying from the side: `units` units in as many pieces, one every 0.2 s.
    void SendSoda(int units) {
        GameController::Instance()->SendItem(Vec3(-4.0f, 0.0f, 0.0f), *store, Soda().ItemName,
                                             units, units);
    }

    testing::ScopedServices services;
    engine::testing::TestWorld world;
    TestBuilder builder;
    StoreController* store = nullptr;
};

TEST_F(StoreControllerTest, AnUnbuiltStoreIsNotAvailableAndWantsNothing) {
    builder.SetLevel(0);
    EXPECT_FALSE(store->IsAvailable());
    EXPECT_EQ(store->CurrentVariant(), nullptr);
    EXPECT_EQ(store->StoreData(), nullptr);
    EXPECT_EQ(store->RequirementItemCount(), 0);

    // A store on an object with no builder at all has to answer too, and not fail on the missing
    // one.
    SceneObject& bare = SceneObject::Create("Store Without Builder");
    EXPECT_FALSE(bare.AddComponent<StoreController>().IsAvailable());
}

TEST_F(StoreControllerTest, BuildingBindsTheSavedCountAndPlacesTheParts) {
    // Written before the first build, so the 6 on the label shows that building reads the saved
    // count and does not start again from 0.
    SavedCount().Value = 6;
    builder.SetLevel(1);

    EXPECT_TRUE(store->IsAvailable());
    EXPECT_EQ(store->StoreData(), &SavedCount());
    EXPECT_EQ(Label(), "6/10");
    EXPECT_FALSE(ShowsEmpty());
    EXPECT_EQ(store->UICanvas->Position(), Vec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(store->InStopPoint->GetNode().Position(), Vec3(1.0f, 0.0f, 3.0f));
    EXPECT_EQ(store->OutStopPoint->GetNode().Position(), Vec3(2.0f, 0.0f, 3.0f));
    EXPECT_EQ(store->ItemReceiverTransform().Position(), Vec3(3.0f, 0.0f, 3.0f));
}

// The record is fetched once: the upgrade changes the capacity and the places, not the count.
TEST_F(StoreControllerTest, AnUpgradeKeepsTheCountAndRaisesTheCapacity) {
    builder.SetLevel(1);
    // The address is kept because equal values could not tell the same record from a second one.
    IntData* record = store->StoreData();
    record->Value = 4;

    builder.SetLevel(2);
    EXPECT_EQ(store->StoreData(), record);
    EXPECT_EQ(store->CurrentVariant()->Capacity, 20);
    EXPECT_EQ(Label(), "4/20");
    // The free room follows the new capacity: 20 - 4 = 16, where the small store would have wanted
    // 6.
    EXPECT_EQ(store->RequirementItemCount(), 16);
    EXPECT_EQ(store->InStopPoint->GetNode().Position(), Vec3(6.0f, 0.0f, 3.0f));
}

TEST_F(StoreControllerTest, WantsUnitsUpToItsCapacityCountingThoseInFlight) {
    builder.SetLevel(1);
    // This leaves room for 10 - 7 = 3. The two units sent next count before they land, so the
    // store wants 1 more.
    store->StoreData()->Value = 7;
    SendSoda(2);
    world.Run(0.3);  // both pieces are on their way, none has landed

    EXPECT_EQ(store->RequirementItemCount(), 1);
    EXPECT_TRUE(store->IsItemReceiverAvailable());
    EXPECT_EQ(store->RequirementItemType(), &Soda());

    // By now, 0.9 s after sending, both units have landed. The store still wants 1, since 10 - 9
    // equals 10 - 7 - 2: a unit counts either as in flight or as held, not as both.
    world.Run(0.6);
    EXPECT_EQ(store->StoreData()->Value, 9);
    EXPECT_EQ(store->RequirementItemCount(), 1);
    EXPECT_EQ(Label(), "9/10");
    EXPECT_EQ(SavedCount().Value, 9);
}

// The store item source takes a unit by lowering the count and refreshing the store.
TEST_F(StoreControllerTest, TheEmptyImageShowsExactlyWhileTheStoreHoldsNothing) {
    builder.SetLevel(1);
    EXPECT_TRUE(ShowsEmpty());
    EXPECT_EQ(Label(), "0/10");

    SendSoda(1);
    world.Run(0.8);
    EXPECT_FALSE(ShowsEmpty());
    EXPECT_EQ(Label(), "1/10");

    // A change to the record does not redraw anything by itself, so whoever lowers the count has
    // to call UpdateUI afterwards.
    store->StoreData()->Value -= 1;
    store->UpdateUI();
    EXPECT_TRUE(ShowsEmpty());
    EXPECT_EQ(Label(), "0/10");
}

}  // namespace
}  // namespace game
