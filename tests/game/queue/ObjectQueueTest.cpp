/*
 * Checks a line of places that runs back from its node: where the places are, which one is free,
 * and how holders move up when gaps open. Most tests write a line as a string, build it with
 * MakeLine, call one queue method, then read the line back with Layout and compare. CalledAndWhere
 * adds the other half, that each moved holder was told once of its final place and the rest were
 * left alone. MakeLine puts holders in place directly, so the recorded calls come from the method
 * under test.
 */
#include "game/queue/ObjectQueue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"
#include "tests/game/queue/RecordingQueueObject.h"

namespace game {
namespace {

using testing::RecordingQueueObject;

constexpr float kEps = 1e-4f;

// Lines are written as strings, one character a place, head first: a holder's name or '-'.
class ObjectQueueTest : public ::testing::Test {
protected:
    ObjectQueue& MakeQueue(int length, float space = 1.0f) {
        // Fields are scene data: set before the component is created.
        engine::SceneObject& object = engine::SceneObject::Create("Line");
        // Inactive while the fields are set, so the places are built from the final length and
        // spacing when the object is activated below.
        object.SetActive(false);
        ObjectQueue& queue = object.AddComponent<ObjectQueue>();
        queue.QueuLength = length;
        queue.Space = space;
        object.SetActive(true);
        return queue;
    }
    // The object's name is the single letter that Layout and CalledAndWhere read back.
    RecordingQueueObject& Holder(char name) {
        return engine::SceneObject::Create(std::string(1, name))
            .AddComponent<RecordingQueueObject>();
    }
    // A line of layout.size() places, held as the layout says, without telling anyone.
    ObjectQueue& MakeLine(const std::string& layout) {
        ObjectQueue& queue = MakeQueue(static_cast<int>(layout.size()));
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (layout[i] != '-')
                queue.Points()[i].QueueObject = &Holder(layout[i]);
        }
        return queue;
    }
    // The reverse of MakeLine: a layout string that is built and read back untouched gives the
    // same string.
    static std::string Layout(const ObjectQueue& queue) {
        std::string layout;
        for (const ObjectQueuePoint& point : queue.Points()) {
            const QueueObject* holder = point.QueueObject.Get();
            layout += holder ? holder->Name()[0] : '-';
        }
        return layout;
    }
    // Each holder that moved got exactly one call, for the place it now holds, with now off;
    // the others got none. Returns the names of the ones called, head first.
    static std::string CalledAndWhere(ObjectQueue& queue) {
        std::string called;
        for (ObjectQueuePoint& point : queue.Points()) {
            // The cast holds because the lines passed here are filled by Holder, which makes
            // nothing but recording objects.
            auto* holder = static_cast<RecordingQueueObject*>(point.QueueObject.Get());
            if (!holder || holder->Calls.empty())
                continue;
            called += holder->Name()[0];
            EXPECT_EQ(holder->Calls.size(), 1u) << holder->Name();
            // Compares addresses, so a call that named a place the holder merely passed through on
            // its way forward would fail.
            EXPECT_EQ(holder->Calls.back().point, &point) << holder->Name();
            EXPECT_FALSE(holder->Calls.back().now) << holder->Name();
        }
        return called;
    }

    engine::testing::TestWorld world;
};

TEST_F(ObjectQueueTest, PlacesRunBackFromTheHeadAndFollowTheNode) {
    ObjectQueue& queue = MakeQueue(3, 2.0f);
    ASSERT_EQ(queue.Points().size(), 3u);
    for (const ObjectQueuePoint& point : queue.Points()) EXPECT_EQ(&point.ObjectQueue(), &queue);
    // Places go back along the node's -z: index 2 at spacing 2 is at z = -4.
    EXPECT_NEAR(glm::distance(queue.Points()[2].Position(), engine::Vec3(0, 0, -4)), 0.0f, kEps);

    // Moved and turned after the line was built: +z now points along world +x.
    queue.GetNode().SetPosition(engine::Vec3(10, 0, 5));
    queue.GetNode().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 1, 0)));
    // Backwards is now -x, so place i is at x = 10 - 2 * i. Positions worked out once at creation
    // would still give the old ones.
    const engine::Vec3 expected[] = {{10, 0, 5}, {8, 0, 5}, {6, 0, 5}};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(glm::distance(queue.Points()[i].Position(), expected[i]), 0.0f, kEps) << i;
}

TEST_F(ObjectQueueTest, LineWithoutPlacesIsEmptyAndHarmless) {
    ObjectQueue& other = MakeQueue(1);
    // A negative length must count as no places rather than reach the container as a huge size.
    for (int length : {0, -2}) {
        ObjectQueue& queue = MakeQueue(length);
        EXPECT_TRUE(queue.Points().empty()) << length;
        ObjectQueuePoint* point = &other.Points()[0];  // must be overwritten
        EXPECT_FALSE(queue.GetAvailablePoint(point)) << length;
        EXPECT_EQ(point, nullptr) << length;
        EXPECT_EQ(queue.GetAvailablePoint(), nullptr) << length;
        // With no places there is no head to drop, so both calls have to return without touching
        // index 0.
        queue.RemoveFirstObject();
        queue.UpdateOrder();
    }
}

TEST_F(ObjectQueueTest, AvailablePointIsTheFrontmostFreePlace) {
    struct Case {
        const char* layout;
        int expected;  // index, or -1 for none
    };
    for (const Case& c : {Case{"---", 0}, Case{"A-C", 1}, Case{"AB-", 2}, Case{"ABC", -1}}) {
        ObjectQueue& queue = MakeLine(c.layout);
        ObjectQueuePoint* expected = c.expected < 0 ? nullptr : &queue.Points()[c.expected];
        ObjectQueuePoint* point = nullptr;
        // Both overloads are asked, since the one with the out parameter must agree with the one
        // that returns the pointer, also when the line is full.
        EXPECT_EQ(queue.GetAvailablePoint(point), expected != nullptr) << c.layout;
        EXPECT_EQ(point, expected) << c.layout;
        EXPECT_EQ(queue.GetAvailablePoint(), expected) << c.layout;
    }
}

TEST_F(ObjectQueueTest, UpdateOrderClosesEveryGapKeepingTheOrder) {
    struct Case {
        const char* before;
        const char* after;
        const char* called;  // the holders that moved, each told once of its new place
    };
    // In "A-B-C", A already stands at the front and hears nothing, B goes from place 2 to 1 and C
    // from 4 to 2. C skips two places but gets one call, not one per place.
    const Case cases[] = {
        {"-AB", "AB-", "AB"},  {"A-B-C", "ABC--", "BC"}, {"--A-B", "AB---", "AB"},
        {"A--B", "AB--", "B"}, {"AB---", "AB---", ""},   {"-----", "-----", ""},
    };
    for (const Case& c : cases) {
        ObjectQueue& queue = MakeLine(c.before);
        queue.UpdateOrder();
        EXPECT_EQ(Layout(queue), c.after) << c.before;
        EXPECT_EQ(CalledAndWhere(queue), c.called) << c.before;
    }
}

TEST_F(ObjectQueueTest, RemoveFirstObjectDropsTheHeadAndMovesEverybodyUp) {
    struct Case {
        const char* before;
        const char* after;
        const char* called;
    };
    // In "A-C", dropping A leaves "--C", and C then goes from place 2 straight to 0 with a single
    // call.
    const Case cases[] = {
        {"ABC", "BC-", "BC"},  // a full line moves up by exactly one place
        {"A-C", "C--", "C"},
        {"-BC", "BC-", "BC"},  // no head: only the gap closes
        {"A", "-", ""},
    };
    for (const Case& c : cases) {
        ObjectQueue& queue = MakeLine(c.before);
        // Taken before the removal, because afterwards place 0 belongs to the next holder. It is
        // null for "-BC", which is why the check below is conditional.
        RecordingQueueObject* head =
            static_cast<RecordingQueueObject*>(queue.Points()[0].QueueObject.Get());
        queue.RemoveFirstObject();
        EXPECT_EQ(Layout(queue), c.after) << c.before;
        EXPECT_EQ(CalledAndWhere(queue), c.called) << c.before;
        if (head) {
            EXPECT_TRUE(head->Calls.empty()) << "the served head is not called back";
        }
    }
}

TEST_F(ObjectQueueTest, DestroyedHolderFreesItsPlace) {
    ObjectQueue& queue = MakeLine("ABC");
    engine::SceneObject::Destroy(&queue.Points()[1].QueueObject->Object());
    world.Step();  // destroys apply at the frame's end
    // The place must not keep pointing at the dead object; once B is gone it reads as free without
    // anyone clearing it.
    EXPECT_EQ(queue.GetAvailablePoint(), &queue.Points()[1]);
    queue.UpdateOrder();
    // C moves from place 2 to 1, so the order survives a holder that vanished.
    EXPECT_EQ(Layout(queue), "AC-");
}

TEST_F(ObjectQueueTest, PlaceIsArrivedWhileItsHolderIs) {
    ObjectQueue& queue = MakeQueue(2);
    ObjectQueuePoint& point = queue.Points()[1];
    RecordingQueueObject& car = Holder('A');
    // The car is marked arrived but holds no place yet, so the place must answer from its own
    // holder, and it has none.
    car.IsArrived = true;
    EXPECT_FALSE(point.IsArrived()) << "free place";

    point.GoPoint(car, true);
    EXPECT_EQ(point.QueueObject.Get(), &car);
    ASSERT_EQ(car.Calls.size(), 1u);
    EXPECT_EQ(car.Calls[0].point, &point);
    EXPECT_TRUE(car.Calls[0].now) << "now is passed along";
    EXPECT_FALSE(car.IsArrived) << "a new place is not reached yet";
    EXPECT_FALSE(point.IsArrived());

    // The place keeps no flag of its own: changing the holder's is enough to change its answer.
    car.IsArrived = true;
    EXPECT_TRUE(point.IsArrived());
}

}  // namespace
}  // namespace game
