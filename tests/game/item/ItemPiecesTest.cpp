/*
 * Builds a small scene by hand, with an item pool, the pieces component, a sender and a source,
 * and checks that items can be spawned and sent while no game controller exists. The source and
 * the sender are given no reference to the pool: they have to reach it through the pieces
 * instance, which holds the pointer.
 */
#include "game/item/ItemPieces.h"

#include <vector>

#include <gtest/gtest.h>

#include "corelib/pooling/SceneObjectPool.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemSender.h"
#include "game/item/ItemSourcePoint.h"
#include "game/world/GameController.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

using engine::Vec3;
using testing::Money;
using testing::RecordingReceiver;

// The item pieces on their own: a scene with the pool and ItemPieces but no game controller
// still spawns and sends pieces for the item code.
TEST(ItemPiecesTest, ServeSourcesAndSendersWithoutAGameController) {
    // Declared before the world so that it is destroyed after it: locals go in reverse order.
    testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    ItemSender* sender = nullptr;
    ItemSourcePoint* source = nullptr;
    // The builder runs during LoadScene and fills the two pointers above, which are captured by
    // reference and stay null until then.
    engine::SceneManager::RegisterScene("Pieces", [&](engine::Scene&) {
        auto& pool =
            engine::SceneObject::Create("Item Pool").AddComponent<corelib::SceneObjectPool>();
        pool.AddPool(corelib::SceneObjectPool::Pool("money", testing::ItemTemplate(Money()), 2,
                                                    true));
        engine::SceneObject::Create("Pieces").AddComponent<ItemPieces>().itemPool = &pool;
        sender = &engine::SceneObject::Create("Sender").AddComponent<ItemSender>();
        source = &engine::SceneObject::Create("Source").AddComponent<ItemSourcePoint>();
        source->ItemType = &Money();
        source->GetNode().SetPosition(Vec3(1.0f, 0.0f, 2.0f));
    });
    engine::SceneManager::LoadScene("Pieces");
    world.Step();
    ASSERT_EQ(GameController::Instance(), nullptr);
    ASSERT_NE(ItemPieces::Instance(), nullptr);

    ItemObject* piece = source->GetItem();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Count, 1);
    EXPECT_EQ(piece->GetNode().Position(), Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(ItemPieces::Instance()->Spawn(Vec3(0.0f), "gold", 1), nullptr) << "no such pool";

    RecordingReceiver& receiver =
        engine::SceneObject::Create("Receiver").AddComponent<RecordingReceiver>();
    sender->Send(receiver, "money", 3, 7, false, false);
    world.Run(1.0);
    // 7 units in at most 3 pieces: 7 / 3 is 2 with 1 left over, and the first piece takes the
    // extra unit. The run of 1 s leaves time for the pauses between pieces.
    std::vector<int> counts;
    for (const RecordingReceiver::Call& start : receiver.starts) counts.push_back(start.count);
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 2}));
}

}  // namespace
}  // namespace game
