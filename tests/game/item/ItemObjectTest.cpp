/*
 * Drives single items through a loaded scene by stepping the world. Send starts a flight under the
 * receiver's node, ticks carry the item along an arc to the receiver's offset, and landing reports
 * to the receiver, after which the item stays there or goes back to its pool. The tests follow
 * that path, the reset of a reused copy, the limit on sounds and vibrations in a burst, and the
 * loss of the receiver in flight.
 */
#include "game/item/ItemObject.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "corelib/pooling/PoolObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/HapticsBackend.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

using engine::HapticImpulse;
using engine::Vec3;
using engine::testing::TestWorld;
using testing::ItemSceneTest;
using testing::Money;
using testing::RecordingReceiver;

class ItemObjectTest : public ItemSceneTest {};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ItemObjectTest, AFlightToAMovingReceiverLandsOnItsOffsetInTheFrameProgressReaches1) {
    LoadItemScene();
    RecordingReceiver& receiver = AddReceiver(Vec3(10.0f, 0.0f, 0.0f));
    receiver.Offset = Vec3(0.0f, 1.0f, 0.0f);
    receiver.LerpJump = 2.0f;
    ItemObject* item = Spawn(Money(), 5);
    ASSERT_NE(item, nullptr);
    // Taken before Send, which puts the item under the receiver's node; the expected path below is
    // measured from this point.
    const Vec3 start = item->GetNode().Position();
    item->Send(receiver);
    ASSERT_TRUE(item->IsLerping());
    EXPECT_EQ(item->Receiver(), &receiver);
    EXPECT_EQ(item->GetNode().Parent(), &receiver.GetNode());
    ASSERT_EQ(receiver.starts.size(), 1u);

    // The progress the flight adds up, frame by frame, and the frame in which it reaches 1.
    const float step = ItemObject::kFlightSpeed * TestWorld::kFrameTime;
    int landingFrame = 0;
    // Adding up the steps repeats the rounding of the running sum below; dividing 1 by the step
    // could come out a frame off.
    for (float progress = 0.0f; progress < 1.0f; progress += step) ++landingFrame;
    const int halfwayFrame = landingFrame / 2;

    float progress = 0.0f;
    for (int frame = 1; frame <= landingFrame; ++frame) {
        // The receiver moves before the step, so the flight has to aim at where it is now, not
        // where it was at Send.
        receiver.GetNode().SetPosition(receiver.GetNode().Position() + Vec3(0.0f, 0.0f, 0.25f));
        world.Step();
        progress += step;
        const Vec3 target = receiver.GetNode().TransformPoint(receiver.Offset);
        if (frame == halfwayFrame) {
            // The arc is a half sine on top of the straight line: 2 units up at progress 0.5,
            // where the sine is 1, and back to 0 at progress 1.
            const float arc = std::sin(progress * std::numbers::pi_v<float>) * receiver.LerpJump;
            ExpectNear(item->GetNode().Position(),
                       start + (target - start) * progress + Vec3(0.0f, arc, 0.0f));
        }
        const bool landing = frame == landingFrame;
        // Both signs of a landing must change in the same frame: the flight ends and the receiver
        // gets its one end call.
        ASSERT_EQ(item->IsLerping(), !landing) << "frame " << frame;
        ASSERT_EQ(receiver.ends.size(), landing ? 1u : 0u) << "frame " << frame;
    }
    EXPECT_EQ(item->GetNode().LocalPosition(), receiver.Offset) << "exactly on the offset point";
    ExpectNear(item->GetNode().Position(), receiver.GetNode().TransformPoint(receiver.Offset));
    EXPECT_EQ(receiver.ends[0].count, 5);
    EXPECT_FALSE(item->Enabled()) << "a landed item does not tick";
    EXPECT_TRUE(item->Object().ActiveSelf()) << "it lies at the receiver";
}

TEST_F(ItemObjectTest, AnAutoRemovedItemGoesHomeAfterItsReceiverReadItAndComesBackReset) {
    LoadItemScene();
    RecordingReceiver& receiver = AddReceiver(Vec3(3.0f, 0.0f, 0.0f));
    receiver.AutoRemove = true;
    receiver.LerpJump = 1.5f;
    receiver.Offset = Vec3(0.0f, 2.0f, 0.0f);
    ItemObject* item = Spawn(Money(), 7);
    ASSERT_NE(item, nullptr);
    // These settings differ from the values checked after the reuse, so a field left out of the
    // reset would show.
    item->SetIsCollectible(true);
    item->EnableSendSound = false;
    item->EnableSendVibration = false;
    int sendCalls = 0;
    item->OnSendEvent.Add([&](ItemObject& sent) {
        EXPECT_EQ(&sent, item);
        ++sendCalls;
    });
    item->Send(receiver);
    // Checked with no step in between: the event fires inside Send.
    EXPECT_EQ(sendCalls, 1);
    world.Run(0.6);

    ASSERT_EQ(receiver.ends.size(), 1u);
    EXPECT_EQ(receiver.ends[0].count, 7) << "the receiver reads the units before the item goes";
    EXPECT_EQ(receiver.ends[0].itemName, "money");
    EXPECT_FALSE(item->Object().ActiveSelf());
    EXPECT_EQ(audio.SendPlays(), 0);
    EXPECT_TRUE(services.haptics.Impulses().empty());

    // The pool hands back the copy just returned, so the checks that follow read the same object
    // after its reset.
    corelib::PoolObject* again = pool->Take("money");
    ASSERT_EQ(again, item->GetComponent<corelib::PoolObject>()) << "the last copy returned";
    EXPECT_EQ(item->Count, 0);
    EXPECT_EQ(item->LerpJump, 0.0f);
    EXPECT_TRUE(item->OnSendEvent.Empty());
    EXPECT_FALSE(item->IsCollectible());
    EXPECT_FALSE(item->IsLerping());
    EXPECT_FALSE(item->Enabled()) << "a reused item does not tick until it is sent";
    EXPECT_FALSE(item->AutoRemove);
    EXPECT_TRUE(item->EnableSendSound);
    EXPECT_TRUE(item->EnableSendVibration);
    EXPECT_EQ(item->TargetPositionOffset, Vec3(0.0f));
}

TEST_F(ItemObjectTest, SendsSoundAndVibrateAtMostOncePerTenthOfASecond) {
    struct Case {
        const char* name;
        bool sound;
        bool vibration;
        int plays;
        size_t lights;
    };
    const Case cases[] = {
        {"both on", true, true, 1, 1},
        {"sound off", false, true, 0, 1},
        {"vibration off", true, false, 1, 0},
    };
    LoadItemScene();
    RecordingReceiver& receiver = AddReceiver(Vec3(0.0f, 0.0f, 5.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Run(0.2);  // the last burst's interval is over
        // Plays and impulses add up over the cases, so each case is measured as a difference.
        const int plays = audio.SendPlays();
        const size_t lights = services.haptics.Count(HapticImpulse::Light);
        // The world does not step in this loop, so the 20 sends share one moment of game time.
        // They come from separate items, so the limit has to be shared between items.
        for (int i = 0; i < 20; ++i) {
            ItemObject* item = Spawn(Money(), 1);
            ASSERT_NE(item, nullptr);
            item->EnableSendSound = c.sound;
            item->EnableSendVibration = c.vibration;
            item->Send(receiver);
            if (i == 0 && c.sound) {
                EXPECT_GE(item->collectSound->Pitch(), ItemObject::kMinSendPitch);
                EXPECT_LE(item->collectSound->Pitch(), ItemObject::kMaxSendPitch);
            }
        }
        EXPECT_EQ(audio.SendPlays() - plays, c.plays);
        EXPECT_EQ(services.haptics.Count(HapticImpulse::Light) - lights, c.lights);
    }

    world.Run(0.2);
    const int plays = audio.SendPlays();
    const auto sendOne = [&] { Spawn(Money(), 1)->Send(receiver); };
    sendOne();
    world.Run(0.05);
    sendOne();  // within the interval of the first: quiet
    // The third send comes 0.13 s after the first but 0.08 s after the quiet second. That it is
    // heard shows that the interval runs from the last play, not from the last attempt.
    world.Run(0.08);
    sendOne();  // past it: heard again
    EXPECT_EQ(audio.SendPlays() - plays, 2);
}

TEST_F(ItemObjectTest, AnItemWhoseReceiverIsDestroyedMidFlightGoesBackToItsPool) {
    LoadItemScene();
    RecordingReceiver& receiver = AddReceiver(Vec3(4.0f, 0.0f, 0.0f));
    ItemObject* item = Spawn(Money(), 3);
    ASSERT_NE(item, nullptr);
    item->Send(receiver);
    world.Step(5);
    engine::Component::Destroy(&receiver);  // the component alone: its object and the item stay
    world.Step(2);
    EXPECT_FALSE(item->IsLerping());
    EXPECT_EQ(item->Receiver(), nullptr);
    EXPECT_TRUE(item->GetComponent<corelib::PoolObject>()->IsReturned());
}

}  // namespace
}  // namespace game
