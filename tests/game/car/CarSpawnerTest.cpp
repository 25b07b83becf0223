/*
 * Checks that the car spawner moves a car from its pool to the first place of a line, and that
 * pools and line stay as they were when no usable car exists. Pools are made first, then the line,
 * then the spawner, after which stepping the world lets the spawner act on its own. Test cars
 * write their preparation and their go order into one shared journal, which lets a test compare
 * the order of the two.
 */
#include "game/car/CarSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "game/queue/ObjectQueue.h"
#include "testkit/TestWorld.h"
#include "tests/game/queue/RecordingQueueObject.h"

namespace game {
namespace {

using corelib::SceneObjectPool;
using engine::SceneObject;

// Shared by the cars of this file and kept between tests, so a test that reads it clears it first.
std::vector<std::string> journal;

// The least a car must be for the spawner: a pooled QueueObject that prepares itself when it
// is taken from its pool.
class TestCar final : public testing::RecordingQueueObject {
public:
    void OnCreate() override {
        // CarTemplate adds the PoolObject ahead of the TestCar, so the component is there to be
        // found.
        GetComponent<corelib::PoolObject>()->OnSpawnEvent().Add(
            [this] { journal.push_back("prepare " + Name()); });
    }
    void GoQueuePoint(ObjectQueuePoint& queuePoint, bool now) override {
        // The base class keeps the call with its arguments in Calls; the journal adds when it came
        // relative to the preparation.
        RecordingQueueObject::GoQueuePoint(queuePoint, now);
        journal.push_back("go " + Name());
    }
};

engine::ObjectTemplate CarTemplate(const std::string& name, bool isQueueObject = true) {
    return engine::ObjectTemplate(name, [isQueueObject](SceneObject& root) {
        root.AddComponent<corelib::PoolObject>();
        if (isQueueObject)
            root.AddComponent<TestCar>();
    });
}

SceneObjectPool& MakePools(const std::string& objectName) {
    return SceneObject::Create(objectName).AddComponent<SceneObjectPool>();
}

ObjectQueue& MakeLine(int length) {
    SceneObject& object = SceneObject::Create("Line");
    // Length and spacing are set while the object is inactive, so the queue finds them in place
    // when it is activated.
    object.SetActive(false);
    ObjectQueue& queue = object.AddComponent<ObjectQueue>();
    queue.QueuLength = length;
    queue.Space = 2.0f;
    object.SetActive(true);
    object.GetNode().SetPosition(engine::Vec3(0, 0, 10));
    return queue;
}

// Pools exist before the spawner, as a scene load makes them.
CarSpawner& MakeSpawner(ObjectQueue& line) {
    CarSpawner& spawner = SceneObject::Create("Car Spawner").AddComponent<CarSpawner>();
    spawner.Queues = {&line};
    return spawner;
}

TEST(CarSpawnerTest, PreparedCarFromTheCarPoolStartsAtTheSpawnerForItsPlace) {
    engine::testing::TestWorld world;
    journal.clear();
    SceneObjectPool& pools = MakePools(std::string(CarSpawner::kCarPoolName));
    pools.AddPool(SceneObjectPool::Pool("Red Car", CarTemplate("Red Car"), 2, false));
    pools.AddPool(SceneObjectPool::Pool("Blue Car", CarTemplate("Blue Car"), 2, false));
    ObjectQueue& line = MakeLine(3);
    CarSpawner& spawner = MakeSpawner(line);
    spawner.GetNode().SetPosition(engine::Vec3(3, 0, -7));
    spawner.GetNode().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 1, 0)));

    // A single frame must be enough to take a car and give it the head of the line.
    world.Step();
    ObjectQueuePoint& head = line.Points()[0];
    auto* car = static_cast<TestCar*>(head.QueueObject.Get());
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->Object().ActiveSelf());
    // The whole journal is compared, so a go order ahead of the preparation fails, and so does a
    // second car taken in this first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare " + car->Name(), "go " + car->Name()}));
    ASSERT_EQ(car->Calls.size(), 1u);
    EXPECT_EQ(car->Calls[0].point, &head);
    EXPECT_FALSE(car->Calls[0].now);
    EXPECT_FALSE(car->IsArrived);
    EXPECT_NEAR(glm::distance(car->GetNode().Position(), engine::Vec3(3, 0, -7)), 0.0f, 1e-5f);
    // The spawner stands turned by 90 degrees, so an identity rotation shows that the car took
    // over its position alone.
    EXPECT_EQ(car->GetNode().Rotation(), engine::Quat(1, 0, 0, 0)) << "rotation is kept";
}

TEST(CarSpawnerTest, SpawnsNothingWhenNoCarCanBeTaken) {
    struct Case {
        const char* name;
        const char* poolObjectName;
        int instanceCount;
        bool isQueueObject;
        const char* warning;  // the one line expected on stderr, or ""
    };
    const Case cases[] = {
        {"no car pool", "Cars", 2, true, "finds no pool component named \"Car Pool\""},
        {"empty car pool", "Car Pool", 0, true, ""},
        {"car without queue object", "Car Pool", 2, false, "has no queue object"},
    };
    for (const Case& c : cases) {
        engine::testing::TestWorld world;
        SceneObjectPool& pools = MakePools(c.poolObjectName);
        SceneObjectPool::Pool& pool = pools.AddPool(SceneObjectPool::Pool(
            "Car", CarTemplate("Car", c.isQueueObject), c.instanceCount, false));
        ObjectQueue& line = MakeLine(2);
        ::testing::internal::CaptureStderr();
        // Capturing has already begun, so a warning printed while the spawner starts up is caught
        // as well.
        MakeSpawner(line);
        world.Run(2.0);
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(line.GetAvailablePoint(), &line.Points()[0]) << c.name;
        // Nothing may stay out of the pool: 2 of 2 cars are stored in the first and last cases, 0
        // of 0 in the empty one.
        EXPECT_EQ(pool.StoredCount(), c.instanceCount) << c.name << ": every car is back";
        if (*c.warning == '\0') {
            EXPECT_EQ(err, "") << c.name;
        } else {
            EXPECT_NE(err.find(c.warning), std::string::npos) << c.name << ": " << err;
            // The first line break is also the last character, so one line was printed over the
            // whole two seconds.
            EXPECT_EQ(err.find('\n'), err.size() - 1) << c.name << ": warned once: " << err;
        }
    }
}

}  // namespace
}  // namespace game
