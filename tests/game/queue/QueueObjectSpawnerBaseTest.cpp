/*
 * Checks a spawner routine that walks its lines in order, asks for an object for the frontmost
 * free place of each, and waits a second after each success. TestSpawner supplies the objects and
 * notes the line, place and frame of each one, so the tests compare frame numbers instead of clock
 * times. Full and inactive lines, and failed creations, must cost no wait. When a pass over all
 * lines ends, the next begins a frame later. The routine is tied to the spawner object being
 * active, which the last test switches off and on.
 */
#include "game/queue/QueueObjectSpawnerBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/queue/ObjectQueue.h"
#include "testkit/TestWorld.h"
#include "tests/game/queue/RecordingQueueObject.h"

namespace game {
namespace {

using testing::RecordingQueueObject;

struct SpawnEntry {
    const ObjectQueue* queue;
    int place;
    std::uint64_t frame;
};

// Makes a fresh object for every place, or none while CanCreate is off.
class TestSpawner final : public QueueObjectSpawnerBase {
public:
    bool CanCreate = true;
    int Attempts = 0;
    std::vector<SpawnEntry> Spawned;

    QueueObject* CreateObject(ObjectQueuePoint& point) override {
        // Counted before the refusal, so Attempts also shows requests that produced nothing.
        ++Attempts;
        if (!CanCreate)
            return nullptr;
        const ObjectQueue& queue = point.ObjectQueue();
        // The index is the distance from the first place, which works because the places lie in
        // one contiguous array.
        Spawned.push_back(
            {&queue, static_cast<int>(&point - queue.Points().data()), engine::Time::FrameCount()});
        return &engine::SceneObject::Create("Car").AddComponent<RecordingQueueObject>();
    }
};

class QueueObjectSpawnerBaseTest : public ::testing::Test {
protected:
    // One second of frames; a wait of a second may end one frame late to rounding.
    static constexpr std::uint64_t kSecond = 60;

    ObjectQueue& MakeQueue(const std::string& name, int length) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        // Held inactive until length and spacing are set, since the places are built on
        // activation.
        object.SetActive(false);
        ObjectQueue& queue = object.AddComponent<ObjectQueue>();
        queue.QueuLength = length;
        queue.Space = 2.0f;
        object.SetActive(true);
        return queue;
    }
    TestSpawner& MakeSpawner(std::vector<ObjectQueue*> queues) {
        TestSpawner& spawner = engine::SceneObject::Create("Spawner").AddComponent<TestSpawner>();
        spawner.Queues = std::move(queues);
        return spawner;
    }
    static void ExpectGap(const SpawnEntry& before, const SpawnEntry& after, std::uint64_t frames) {
        // Frame numbers are unsigned, so entries passed in the wrong order wrap to a huge
        // difference and fail the upper bound.
        EXPECT_GE(after.frame - before.frame, frames);
        EXPECT_LE(after.frame - before.frame, frames + 1);
    }

    engine::testing::TestWorld world;
};

TEST_F(QueueObjectSpawnerBaseTest, FillsTwoLinesInTurnOneObjectASecond) {
    ObjectQueue& first = MakeQueue("First", 2);
    ObjectQueue& second = MakeQueue("Second", 2);
    TestSpawner& spawner = MakeSpawner({&first, &second});
    // Four objects need a little over 3 s; the rest of the time shows that full lines get nothing
    // more.
    world.Run(6.0);

    const std::vector<SpawnEntry>& spawned = spawner.Spawned;
    ASSERT_EQ(spawned.size(), 4u);
    const ObjectQueue* queues[] = {&first, &second, &first, &second};
    const int places[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(spawned[i].queue, queues[i]) << i;
        EXPECT_EQ(spawned[i].place, places[i]) << i;
    }
    ExpectGap(spawned[0], spawned[1], kSecond);
    // The wait after the second line ends the pass, and the next pass starts one frame later: 60 +
    // 1 = 61.
    ExpectGap(spawned[1], spawned[2], kSecond + 1);  // a frame between passes
    ExpectGap(spawned[2], spawned[3], kSecond);
    EXPECT_EQ(spawner.Attempts, 4) << "full lines are never asked for an object";

    for (ObjectQueue* queue : {&first, &second}) {
        for (ObjectQueuePoint& point : queue->Points()) {
            auto* holder = static_cast<RecordingQueueObject*>(point.QueueObject.Get());
            ASSERT_NE(holder, nullptr);
            // A single call per holder means that placing a new object does not make the others
            // move again.
            ASSERT_EQ(holder->Calls.size(), 1u);
            EXPECT_EQ(holder->Calls[0].point, &point);
            EXPECT_FALSE(holder->Calls[0].now);
        }
    }
}

TEST_F(QueueObjectSpawnerBaseTest, NeverWaitsOnFullOrInactiveLines) {
    ObjectQueue& inactive = MakeQueue("Inactive", 1);
    // Switches off the line itself and not its scene object, so its places still exist for the
    // check at the end.
    inactive.SetIsActive(false);
    ObjectQueue& full = MakeQueue("Full", 1);
    full.Points()[0].QueueObject =
        &engine::SceneObject::Create("Waiting").AddComponent<RecordingQueueObject>();
    ObjectQueue& open = MakeQueue("Open", 2);
    TestSpawner& spawner = MakeSpawner({&inactive, &full, &open});
    const std::vector<SpawnEntry>& spawned = spawner.Spawned;

    world.Step();
    ASSERT_EQ(spawned.size(), 1u) << "the skipped lines cost no wait";
    EXPECT_EQ(spawned[0].queue, &open);
    world.Run(3.0);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[1].queue, &open);
    // Only the open line takes objects, so its two spawns are in separate passes and one frame is
    // added to the wait.
    ExpectGap(spawned[0], spawned[1], kSecond + 1);

    // Everything is full or inactive now: each frame looks again, and a freed place is
    // filled in the very next frame.
    full.RemoveFirstObject();
    // Read after the place is freed and before the step, so the expected spawn frame is exactly
    // this plus one.
    const std::uint64_t freedAfter = engine::Time::FrameCount();
    world.Step();
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[2].queue, &full);
    EXPECT_EQ(spawned[2].frame, freedAfter + 1);
    EXPECT_EQ(spawner.Attempts, 3);
    // The inactive line had a free place all along, so it was passed over for being inactive, not
    // for being full.
    EXPECT_TRUE(inactive.Points()[0].QueueObject == nullptr);
}

TEST_F(QueueObjectSpawnerBaseTest, PlaceStaysFreeWithoutWaitWhenNoObjectCanBeMade) {
    ObjectQueue& first = MakeQueue("First", 1);
    ObjectQueue& second = MakeQueue("Second", 1);
    TestSpawner& spawner = MakeSpawner({&first, &second});
    spawner.CanCreate = false;
    world.Step(10);
    // 10 frames times 2 lines. Waiting a second after a failed creation would leave just one
    // attempt.
    EXPECT_EQ(spawner.Attempts, 20) << "both lines, every frame";
    EXPECT_EQ(first.GetAvailablePoint(), &first.Points()[0]);

    spawner.CanCreate = true;
    world.Step();
    // One object, although both lines are free: the first success starts the wait before the
    // second line is reached.
    ASSERT_EQ(spawner.Spawned.size(), 1u);
    EXPECT_EQ(spawner.Spawned[0].queue, &first);
}

TEST_F(QueueObjectSpawnerBaseTest, RunsOnceWhileActiveAndStartsOverWhenReactivated) {
    // Ten places keep the line from filling up, so a missing spawn can come only from the routine.
    ObjectQueue& line = MakeQueue("Line", 10);
    TestSpawner& spawner = MakeSpawner({&line});
    world.Step();
    ASSERT_EQ(spawner.Spawned.size(), 1u);

    spawner.Object().SetActive(false);
    world.Run(3.0);
    EXPECT_EQ(spawner.Spawned.size(), 1u) << "deactivation ends the routine";
    spawner.Object().SetActive(true);
    // Checked without stepping the world, so the spawn has to happen inside SetActive itself.
    EXPECT_EQ(spawner.Spawned.size(), 2u) << "reactivation starts over at once";

    // Switching only the component off and on must not start a second routine.
    spawner.SetEnabled(false);
    spawner.SetEnabled(true);
    // Half a second is too short for the running wait, so a new object here would come from a
    // restarted routine.
    world.Run(0.5);
    EXPECT_EQ(spawner.Spawned.size(), 2u);
    // 1.1 s after the reactivation the wait of about 61 frames is over and gives exactly one
    // object; a second routine would add its own.
    world.Run(0.6);
    EXPECT_EQ(spawner.Spawned.size(), 3u);
}

}  // namespace
}  // namespace game
