/*
 * Sends sums of different sizes through one sender and reads back, from the calls the receiver
 * recorded, how each sum was split, where the pieces started and how far apart they left. The
 * sender works as a routine over several frames, so the world must run before the calls are
 * complete.
 */
#include "game/item/ItemSender.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/services/HapticsBackend.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

using engine::Vec3;
using testing::ItemSceneTest;
using testing::RecordingReceiver;

class ItemSenderTest : public ItemSceneTest {};

TEST_F(ItemSenderTest, SendsTheSumFromItsNodeAsPiecesTheLargerFirst200msApart) {
    struct Case {
        int itemCount;
        int maxPieces;
        std::vector<int> pieces;
    };
    // 10 in 3 leaves a remainder of 1 for the first piece; 2 in 5 makes two pieces of 1, as no
    // piece goes out empty. A zero or negative sum or piece limit sends nothing.
    const Case cases[] = {
        {10, 3, {4, 3, 3}}, {2, 5, {1, 1}}, {0, 3, {}}, {5, 0, {}}, {-2, 3, {}},
    };
    const Vec3 origin(2.0f, 0.0f, 1.0f);
    ItemSender* sender = nullptr;
    // Has to be set before LoadItemScene, which runs it.
    BuildScene = [&] {
        engine::SceneObject& object = engine::SceneObject::Create("Sender");
        object.GetNode().SetPosition(origin);
        sender = &object.AddComponent<ItemSender>();
    };
    LoadItemScene();
    RecordingReceiver& receiver = AddReceiver(Vec3(0.0f, 0.0f, 8.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.itemCount << " in " << c.maxPieces);
        receiver.starts.clear();
        sender->Send(receiver, "money", c.maxPieces, c.itemCount, false, true);
        if (c.pieces.empty()) {
            EXPECT_EQ(sender->RoutineCount(), 0) << "nothing to send ends at once";
        }
        world.Run(1.0);
        ASSERT_EQ(receiver.starts.size(), c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(receiver.starts[i].count, c.pieces[i]);
            EXPECT_EQ(receiver.starts[i].position, origin);
            if (i > 0) {
                const double gap = receiver.starts[i].gameTime - receiver.starts[i - 1].gameTime;
                EXPECT_GE(gap, ItemSender::kPieceInterval - 1e-6);
                // The routine wakes on a frame, so a gap may overrun the interval, but by less
                // than one frame.
                EXPECT_LT(gap, ItemSender::kPieceInterval + engine::testing::TestWorld::kFrameTime);
            }
        }
        EXPECT_EQ(sender->RoutineCount(), 0);
    }
    EXPECT_EQ(audio.SendPlays(), 0) << "sent without sound";
    EXPECT_GT(services.haptics.Count(engine::HapticImpulse::Light), 0u);
}

}  // namespace
}  // namespace game
