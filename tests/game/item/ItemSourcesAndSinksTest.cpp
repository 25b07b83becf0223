// Sources that hand out goods one at a time and sinks that take anything: the endless source,
// the store's source, the bin and the random landing area.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "corelib/pooling/PoolObject.h"
#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/IntData.h"
#include "game/item/BinController.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemSourcePoint.h"
#include "game/item/RandomItemReceiver.h"
#include "game/markers/AreaMarker.h"
#include "game/store/StoreController.h"
#include "game/store/StoreItemSource.h"
#include "game/store/StoreVariant.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing::ItemSceneTest;
using testing::Money;
using testing::Soda;

// An item without a pool component counts as not in a pool.
bool IsInPool(const ItemObject& item) {
    const auto* pooled = item.GetComponent<corelib::PoolObject>();
    return pooled && pooled->IsReturned();
}

// One scene with an endless source, a bin and a landing area, set apart so that a position tells
// which of them an item belongs to.
class ItemSourcesAndSinksTest : public ItemSceneTest {
protected:
    ItemSourcesAndSinksTest() {
        // Runs inside LoadItemScene below, so it must be assigned first; the member pointers are
        // set during that load.
        BuildScene = [this] {
            SceneObject& sourceObject = SceneObject::Create("Supplies");
            sourceObject.GetNode().SetPosition(Vec3(-3.0f, 0.0f, 0.0f));
            source = &sourceObject.AddComponent<ItemSourcePoint>();
            source->ItemType = &Soda();
            source->SpawnPoint = &SceneObject::Create("Spawn", &sourceObject.GetNode()).GetNode();
            // With the source at (-3, 0, 0), new items are expected at (-3, 1, 0) in the world,
            // which tells the spawn point from the source's own node.
            source->SpawnPoint->SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));

            SceneObject& binObject = SceneObject::Create("Bin");
            binObject.GetNode().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
            bin = &binObject.AddComponent<BinController>();
            bin->Point = &SceneObject::Create("Mouth", &binObject.GetNode()).GetNode();
            // A turn other than the identity, so that a bin that ignored its point's rotation
            // would fail the check on the target rotation.
            bin->Point->SetRotation(engine::Math::Euler(0.0f, 30.0f, 0.0f));

            SceneObject& areaObject = SceneObject::Create("Drop Area");
            areaObject.GetNode().SetPosition(Vec3(0.0f, 0.0f, 5.0f));
            marker = &areaObject.AddComponent<AreaMarker>();
            // The area reaches half its size to either side of the marker: 2 along x and 1 along
            // z, the bounds the landing test uses.
            marker->Size = Vec3(4.0f, 0.0f, 2.0f);
            dropArea = &areaObject.AddComponent<RandomItemReceiver>();
            dropArea->AreaMarker = marker;
        };
        LoadItemScene();
    }

    ItemSourcePoint* source = nullptr;
    BinController* bin = nullptr;
    AreaMarker* marker = nullptr;
    RandomItemReceiver* dropArea = nullptr;
};

TEST_F(ItemSourcesAndSinksTest, AnItemSourcePointHandsOutOneFreshUnitPerRequestForever) {
    std::set<ItemObject*> handedOut;
    for (int request = 0; request < 20; ++request) {
        // Asked again before every request: the count stays at the largest 32-bit value and does
        // not run down as items are taken.
        EXPECT_EQ(source->RemainingItemCount(), std::numeric_limits<std::int32_t>::max());
        ItemObject* item = source->GetItem();
        ASSERT_NE(item, nullptr) << "request " << request;
        EXPECT_EQ(item->ItemType, &Soda());
        EXPECT_EQ(item->Count, 1);
        EXPECT_TRUE(item->Object().ActiveInHierarchy());
        EXPECT_NEAR(glm::distance(item->GetNode().Position(), Vec3(-3.0f, 1.0f, 0.0f)), 0.0f, 1e-5f)
            << "new items lie at the spawn point";
        // A set of pointers drops repeats, so its size at the end shows whether a piece was handed
        // out twice.
        handedOut.insert(item);
    }
    EXPECT_EQ(handedOut.size(), 20u) << "each request is a piece of its own";
}

TEST_F(ItemSourcesAndSinksTest, AnythingSentToTheBinIsGoneOnArrivalWhateverItsKindOrCount) {
    EXPECT_EQ(bin->RequirementItemCount(), 1);
    // A null kind means no particular kind is asked for; soda and money are both accepted below.
    EXPECT_EQ(bin->RequirementItemType(), nullptr);
    EXPECT_TRUE(bin->IsItemReceiverAvailable());
    EXPECT_EQ(&bin->ItemReceiverTransform(), bin->Point);

    // The 250 units travel as one piece, so the bin's requirement of 1 does not limit the units a
    // piece may carry.
    const std::vector<std::pair<const ItemType*, int>> sent = {{&Soda(), 1}, {&Money(), 250}};
    std::vector<ItemObject*> items;
    for (const auto& [kind, count] : sent) {
        items.push_back(Spawn(*kind, count));
        ASSERT_NE(items.back(), nullptr);
        items.back()->Send(*bin);
        // Read right after Send, before any step: the target turn is fixed when the flight starts.
        EXPECT_LT(engine::Math::Angle(items.back()->TargetLocalRotation, bin->Point->Rotation()),
                  0.01f);
    }
    // The two runs bracket the landing: still in the air after 0.4 s, back in the pool after 0.6
    // s.
    world.Run(0.4);
    for (ItemObject* item : items) EXPECT_FALSE(IsInPool(*item)) << "still flying";
    world.Run(0.2);
    for (ItemObject* item : items) EXPECT_TRUE(IsInPool(*item)) << "back in its pool on arrival";
}

TEST_F(ItemSourcesAndSinksTest, ItemsSentToARandomReceiverLieAtDifferentSpotsAndHeadings) {
    EXPECT_EQ(&dropArea->ItemReceiverTransform(), &marker->GetNode());
    std::vector<ItemObject*> items;
    for (int i = 0; i < 6; ++i) {
        // Relative to the marker at z = 5 this start lies at z = -7, far outside the area, so the
        // bounds below cannot hold for an item that never flew.
        items.push_back(Spawn(Soda(), 1, Vec3(0.0f, 0.0f, -2.0f)));
        ASSERT_NE(items.back(), nullptr);
        items.back()->Send(*dropArea);
    }
    world.Run(1.5);

    std::set<std::pair<float, float>> spots;
    std::set<int> headings;
    for (ItemObject* item : items) {
        const engine::Node& node = item->GetNode();
        EXPECT_TRUE(item->Object().ActiveInHierarchy()) << "landed items stay";
        EXPECT_FALSE(item->IsLerping());
        EXPECT_EQ(node.Parent(), &marker->GetNode()) << "lying under the marker";
        const Vec3 local = node.LocalPosition();
        EXPECT_LE(std::abs(local.x), 2.0f);
        EXPECT_LE(std::abs(local.z), 1.0f);
        spots.emplace(local.x, local.z);
        const engine::Quat turn = node.LocalRotation();
        // A turn about the up axis leaves the up vector where it was; a tilt of any size would
        // move it.
        EXPECT_NEAR(glm::distance(turn * engine::kWorldUp, engine::kWorldUp), 0.0f, 1e-4f)
            << "turned about the up axis only";
        const Vec3 facing = turn * engine::kWorldForward;
        // The heading is the angle of the turned forward vector in the ground plane, rounded to
        // whole degrees: a facing of x = 1, z = 0 gives 90.
        headings.insert(static_cast<int>(
            std::lround(std::atan2(facing.x, facing.z) * 180.0f / std::numbers::pi_v<float>)));
    }
    // All six spots must differ, but headings rounded to whole degrees may coincide by chance, so
    // two different ones are enough.
    EXPECT_EQ(spots.size(), items.size());
    EXPECT_GT(headings.size(), 1u);
}

// A store as its source sees it: stock, out kind, built variant and empty image.
class StoreItemSourceTest : public ItemSceneTest {
protected:
    // Wires a store with one variant and its source by hand. Stock starts at 0, so each test
    // begins with an empty store and sets what it needs.
    StoreItemSourceTest() {
        BuildScene = [this] {
            SceneObject& storeObject = SceneObject::Create("Store");
            store = &storeObject.AddComponent<StoreController>();
            store->OutItem = &Soda();
            store->EmptyImage =
                &SceneObject::Create("Empty", &storeObject.GetNode()).AddComponent<engine::Image>();
            SceneObject& variantObject = SceneObject::Create("Variant", &storeObject.GetNode());
            auto& variant = variantObject.AddComponent<StoreVariant>();
            variant.Capacity = 6;
            variant.ItemTransferPoint =
                &SceneObject::Create("Transfer", &variantObject.GetNode()).GetNode();
            // Set in world space, so the expected spawn position does not depend on where the
            // store or the variant stands.
            variant.ItemTransferPoint->SetPosition(Vec3(2.0f, 1.0f, 2.0f));
            store->SetCurrentVariant(&variant);
            store->SetStoreData(&stock);
            source = &SceneObject::Create("Out Pad", &storeObject.GetNode())
                          .AddComponent<StoreItemSource>();
            source->storeController = store;
        };
        LoadItemScene();
    }

    // The store works on this object through a pointer: writing Value restocks it, and a
    // handed-out item shows here as one unit less.
    IntData stock{"Store", 0};
    StoreController* store = nullptr;
    StoreItemSource* source = nullptr;
};

TEST_F(StoreItemSourceTest, HandsOutOneItemPerUnitOfStockAndNothingWithout) {
    EXPECT_EQ(source->RemainingItemCount(), 0);
    EXPECT_EQ(source->GetItem(), nullptr);
    EXPECT_EQ(stock.Value, 0) << "an empty store stays at 0";

    // The refused request above must leave no debt behind: one unit of stock has to buy exactly
    // one item.
    stock.Value = 1;
    ItemObject* item = source->GetItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemType, &Soda()) << "the store's out kind";
    EXPECT_EQ(item->Count, 1);
    EXPECT_NEAR(glm::distance(item->GetNode().Position(), Vec3(2.0f, 1.0f, 2.0f)), 0.0f, 1e-5f)
        << "at the variant's transfer point";
    EXPECT_EQ(stock.Value, 0);
    EXPECT_TRUE(store->EmptyImage->Enabled()) << "the store shows it is empty";
    EXPECT_EQ(source->GetItem(), nullptr);
}

TEST_F(StoreItemSourceTest, AStoreWithoutStockDataHasNothingToGive) {
    // Null data counts as an empty store: the count is 0 and a request gives null.
    store->SetStoreData(nullptr);
    EXPECT_EQ(source->RemainingItemCount(), 0);
    EXPECT_EQ(source->GetItem(), nullptr);
}

}  // namespace
}  // namespace game
