#include "engine/physics/ContactSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;
using Lines = std::vector<std::string>;

Lines journal;

std::string Describe(const Collider& collider) {
    return collider.Object().Name() + "/" + collider.Object().Tag();
}

// Writes each trigger message it gets as "<label> enter|exit <other object>/<other tag>".
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(label_ + " enter " + Describe(other));
    }
    void OnTriggerExit(Collider& other) override {
        journal.push_back(label_ + " exit " + Describe(other));
    }

private:
    std::string label_;
};

SceneObject& MakeObject(const char* name, const Vec3& position, const char* tag = "Untagged") {
    SceneObject& object = SceneObject::Create(name);
    object.SetTag(tag);
    object.GetNode().SetPosition(position);
    return object;
}

BoxCollider& AddBox(SceneObject& object, const Vec3& size, bool trigger) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

SphereCollider& AddSphere(SceneObject& object, float radius, bool trigger) {
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
}

// Lines added to the journal by one step.
Lines StepAndTake(TestWorld& world, int frames = 1) {
    journal.clear();
    world.Step(frames);
    Lines lines;
    lines.swap(journal);
    return lines;
}

class ContactSystemTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

// A pad (box, created first so its components hear first) and an avatar (sphere of
// radius 0.5) that crosses it along x in steps of 0.25. The shapes touch at x = -1.5,
// which counts, and part after x = 1.5.
TEST_F(ContactSystemTest, SpherePassingThroughBoxEntersOnceThenExitsOnceOnBothObjects) {
    struct Case {
        const char* name;
        bool padTrigger;
        bool avatarTrigger;
        bool padMoves;  // else the avatar moves
    };
    const Case cases[] = {
        {"trigger pad, avatar moves", true, false, false},
        {"trigger pad, pad moves", true, false, true},
        {"trigger avatar, avatar moves", false, true, false},
        {"both triggers, pad moves", true, true, true},
    };
    const Lines enters = {"Pad.a enter Avatar/Player", "Pad.b enter Avatar/Player",
                          "Avatar enter Pad/Stop Point"};
    const Lines exits = {"Pad.a exit Avatar/Player", "Pad.b exit Avatar/Player",
                         "Avatar exit Pad/Stop Point"};
    for (const Case& c : cases) {
        TestWorld caseWorld;
        SceneObject& pad = MakeObject("Pad", {0, 0, 0}, "Stop Point");
        AddBox(pad, {2, 2, 2}, c.padTrigger);
        pad.AddComponent<Recorder>("Pad.a");
        pad.AddComponent<Recorder>("Pad.b");
        SceneObject& avatar = MakeObject("Avatar", {c.padMoves ? 0.0f : -3.0f, 0, 0}, "Player");
        AddSphere(avatar, 0.5f, c.avatarTrigger);
        avatar.AddComponent<Recorder>("Avatar");

        std::vector<std::pair<float, Lines>> heard;
        for (int k = 0; k <= 24; ++k) {
            const float x = -3.0f + 0.25f * static_cast<float>(k);
            if (c.padMoves) {
                pad.GetNode().SetPosition({-x, 0, 0});
            } else {
                avatar.GetNode().SetPosition({x, 0, 0});
            }
            Lines lines = StepAndTake(caseWorld);
            if (!lines.empty())
                heard.emplace_back(x, std::move(lines));
        }
        ASSERT_EQ(heard.size(), 2u) << c.name;
        EXPECT_EQ(heard[0].first, -1.5f) << c.name;
        EXPECT_EQ(heard[0].second, enters) << c.name;
        EXPECT_EQ(heard[1].first, 1.75f) << c.name;
        EXPECT_EQ(heard[1].second, exits) << c.name;
    }
}

TEST_F(ContactSystemTest, PairsNeedATriggerAndTwoObjects) {
    struct Case {
        const char* name;
        bool aTrigger;
        bool bTrigger;
        bool sameObject;
        Lines expected;
    };
    const Case cases[] = {
        {"two plain colliders", false, false, false, {}},
        {"trigger and plain", true, false, false, {"A enter B/Untagged", "B enter A/Untagged"}},
        {"plain and trigger", false, true, false, {"A enter B/Untagged", "B enter A/Untagged"}},
        {"two triggers", true, true, false, {"A enter B/Untagged", "B enter A/Untagged"}},
        {"two triggers on one object", true, true, true, {}},
    };
    for (const Case& c : cases) {
        TestWorld caseWorld;
        SceneObject& a = MakeObject("A", {0, 0, 0});
        AddBox(a, {2, 2, 2}, c.aTrigger);
        a.AddComponent<Recorder>("A");
        SceneObject& b = c.sameObject ? a : MakeObject("B", {1, 0, 0});
        AddSphere(b, 1, c.bTrigger);
        if (!c.sameObject)
            b.AddComponent<Recorder>("B");
        EXPECT_EQ(StepAndTake(caseWorld), c.expected) << c.name;
        EXPECT_EQ(ContactSystem::Instance().ContactCount(), c.expected.empty() ? 0u : 1u) << c.name;
    }
}

TEST_F(ContactSystemTest, TriggerFlagTakesEffectOnStillColliders) {
    TestWorld world;
    SceneObject& a = MakeObject("A", {0, 0, 0});
    auto& box = AddBox(a, {2, 2, 2}, false);
    a.AddComponent<Recorder>("A");
    MakeObject("B", {1, 0, 0}).AddComponent<SphereCollider>();
    EXPECT_EQ(StepAndTake(world), Lines{});
    box.SetIsTrigger(true);
    EXPECT_EQ(StepAndTake(world), Lines{"A enter B/Untagged"});
    box.SetIsTrigger(false);
    EXPECT_EQ(StepAndTake(world), Lines{"A exit B/Untagged"});
}

// Every way a collider stops taking part ends its contact with no exit to either
// side; taking part again while still overlapping is a new enter for both.
TEST_F(ContactSystemTest, ContactsEndSilentlyWhenAColliderStopsTakingPart) {
    struct Scene {
        SceneObject* pad;
        Collider* padCollider;
        SceneObject* rig;
        SceneObject* avatar;
        Collider* avatarCollider;
    };
    using Action = std::function<void(Scene&)>;
    struct Case {
        const char* name;
        Action end;
        Action restore;  // null: gone for good
    };
    const Case cases[] = {
        {"trigger disabled", [](Scene& s) { s.padCollider->SetEnabled(false); },
         [](Scene& s) { s.padCollider->SetEnabled(true); }},
        {"other collider disabled", [](Scene& s) { s.avatarCollider->SetEnabled(false); },
         [](Scene& s) { s.avatarCollider->SetEnabled(true); }},
        {"trigger's object deactivated", [](Scene& s) { s.pad->SetActive(false); },
         [](Scene& s) { s.pad->SetActive(true); }},
        {"other's parent deactivated", [](Scene& s) { s.rig->SetActive(false); },
         [](Scene& s) { s.rig->SetActive(true); }},
        {"trigger destroyed", [](Scene& s) { Component::Destroy(s.padCollider); }, nullptr},
        {"other's object destroyed", [](Scene& s) { SceneObject::Destroy(s.avatar); }, nullptr},
        {"other's parent destroyed", [](Scene& s) { SceneObject::Destroy(s.rig); }, nullptr},
    };
    const Lines enters = {"Pad enter Avatar/Player", "Avatar enter Pad/Untagged"};
    const Lines sortedEnters = {enters[1], enters[0]};
    for (const Case& c : cases) {
        TestWorld caseWorld;
        Scene s;
        s.pad = &MakeObject("Pad", {0, 0, 0});
        s.padCollider = &AddBox(*s.pad, {2, 2, 2}, true);
        s.pad->AddComponent<Recorder>("Pad");
        s.rig = &MakeObject("Rig", {0, 0, 0});
        s.avatar = &SceneObject::Create("Avatar", &s.rig->GetNode());
        s.avatar->SetTag("Player");
        s.avatar->GetNode().SetLocalPosition({0.5f, 0, 0});
        s.avatarCollider = &AddSphere(*s.avatar, 0.5f, false);
        s.avatar->AddComponent<Recorder>("Avatar");
        ASSERT_EQ(StepAndTake(caseWorld), enters) << c.name;

        c.end(s);
        EXPECT_EQ(StepAndTake(caseWorld, 3), Lines{}) << c.name;
        EXPECT_EQ(ContactSystem::Instance().ContactCount(), 0u) << c.name;
        if (!c.restore)
            continue;
        c.restore(s);
        // Re-registered, the restored collider may now hear second.
        Lines again = StepAndTake(caseWorld);
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, sortedEnters) << c.name << ", restored";
    }
}

// A position that is not a number is reported once and makes no contacts; the
// collider is back as soon as its position is sound again.
TEST_F(ContactSystemTest, NonFinitePositionMakesNoContacts) {
    TestWorld world;
    SceneObject& pad = MakeObject("Pad", {0, 0, 0});
    AddBox(pad, {2, 2, 2}, true);
    pad.AddComponent<Recorder>("Pad");
    SceneObject& avatar = MakeObject("Avatar", {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    AddSphere(avatar, 0.5f, false);
    EXPECT_EQ(StepAndTake(world, 3), Lines{});
    EXPECT_EQ(ContactSystem::Instance().ContactCount(), 0u);
    avatar.GetNode().SetPosition({0, 0, 0});
    EXPECT_EQ(StepAndTake(world), Lines{"Pad enter Avatar/Untagged"});
}

TEST_F(ContactSystemTest, SwitchingOffAndOnBetweenStepsIsANewContact) {
    TestWorld world;
    SceneObject& pad = MakeObject("Pad", {0, 0, 0});
    auto& collider = AddBox(pad, {2, 2, 2}, true);
    pad.AddComponent<Recorder>("Pad");
    MakeObject("Avatar", {0, 0, 0}).AddComponent<SphereCollider>();
    ASSERT_EQ(StepAndTake(world), Lines{"Pad enter Avatar/Untagged"});
    collider.SetEnabled(false);
    collider.SetEnabled(true);
    EXPECT_EQ(StepAndTake(world), Lines{"Pad enter Avatar/Untagged"});
    EXPECT_EQ(StepAndTake(world, 3), Lines{});
}

// What a handler changes while messages go out holds from the very next message.
// The collector is created first, so its components hear first: an actor that acts
// and then writes "Actor enter ...", then a recorder; the item has a recorder.
TEST_F(ContactSystemTest, HandlersMayChangeEverythingWhileMessagesGoOut) {
    struct World {
        SceneObject* collector;
        Collider* collectorCollider;
        Component* collectorRecorder;
    };
    using Action = std::function<void(World&, Collider & other)>;
    class Actor : public Component {
    public:
        Actor(World& world, Action action) : world_(world), action_(std::move(action)) {}
        void OnTriggerEnter(Collider& other) override {
            action_(world_, other);
            journal.push_back("Actor enter " + Describe(other));
        }

    private:
        World& world_;
        Action action_;
    };
    struct Case {
        const char* name;
        Action action;
        Lines expected;
    };
    const Case cases[] = {
        {"nothing",
         [](World&, Collider&) {},
         {"Actor enter Item/Item", "Collector enter Item/Item", "Item enter Collector/Player"}},
        {"disables the other collider",
         [](World&, Collider& other) { other.SetEnabled(false); },
         {"Actor enter Item/Item"}},
        {"destroys the other object",
         [](World&, Collider& other) { SceneObject::Destroy(&other.Object()); },
         {"Actor enter Item/Item"}},
        {"destroys the other's parent",
         [](World&, Collider& other) { SceneObject::Destroy(&other.GetNode().Parent()->Object()); },
         {"Actor enter Item/Item"}},
        {"deactivates its own object",
         [](World& w, Collider&) { w.collector->SetActive(false); },
         {"Actor enter Item/Item"}},
        {"destroys its own collider",
         [](World& w, Collider&) { Component::Destroy(w.collectorCollider); },
         {"Actor enter Item/Item"}},
        {"disables the next receiver",
         [](World& w, Collider&) { w.collectorRecorder->SetEnabled(false); },
         {"Actor enter Item/Item", "Item enter Collector/Player"}},
        {"adds a collider and a receiver",
         [](World& w, Collider&) {
             AddSphere(MakeObject("Late", {0, 0, 0}), 1, true);
             w.collector->AddComponent<Recorder>("Added");
         },
         {"Actor enter Item/Item", "Collector enter Item/Item", "Added enter Item/Item",
          "Item enter Collector/Player"}},
    };
    for (const Case& c : cases) {
        TestWorld caseWorld;
        World w;
        w.collector = &MakeObject("Collector", {0, 0, 0}, "Player");
        w.collectorCollider = &AddSphere(*w.collector, 1, true);
        w.collector->AddComponent<Actor>(w, c.action);
        w.collectorRecorder = &w.collector->AddComponent<Recorder>("Collector");
        SceneObject& rig = MakeObject("Item Rig", {0.5f, 0, 0});
        SceneObject& item = SceneObject::Create("Item", &rig.GetNode());
        item.SetTag("Item");
        AddBox(item, {1, 1, 1}, false);
        item.AddComponent<Recorder>("Item");
        EXPECT_EQ(StepAndTake(caseWorld), c.expected) << c.name;
        // Whatever was cut short stays silent; nothing is delivered twice.
        const Lines later = StepAndTake(caseWorld, 3);
        for (const std::string& line : later) {
            EXPECT_EQ(line.find("Item/Item"), std::string::npos) << c.name << ": " << line;
        }
    }
}

TEST_F(ContactSystemTest, CollectorSwitchingItemsOffHearsEachItemOnce) {
    TestWorld world;
    SceneObject& collector = MakeObject("Collector", {0, 0, 0}, "Player");
    AddSphere(collector, 2, true);
    class Collect : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            if (!other.Object().CompareTag("Item"))
                return;
            other.SetEnabled(false);
            journal.push_back("collect " + other.Object().Name());
        }
    };
    collector.AddComponent<Collect>();
    SceneObject& wall = MakeObject("Wall", {1, 0, 0});
    AddBox(wall, {1, 1, 1}, false);
    std::vector<Collider*> items;
    for (const char* name : {"Coin 1", "Coin 2", "Coin 3"}) {
        SceneObject& item = MakeObject(name, {-1, 0, 0}, "Item");
        items.push_back(&AddBox(item, {0.5f, 0.5f, 0.5f}, false));
        item.AddComponent<Recorder>(name);
    }
    EXPECT_EQ(StepAndTake(world), (Lines{"collect Coin 1", "collect Coin 2", "collect Coin 3"}));
    EXPECT_EQ(StepAndTake(world, 3), Lines{});
    EXPECT_EQ(ContactSystem::Instance().ContactCount(), 1u);  // the wall
    items[1]->SetEnabled(true);
    EXPECT_EQ(StepAndTake(world), Lines{"collect Coin 2"});
}

TEST_F(ContactSystemTest, OverlapSphereSeesCollidersWhereTheyAreNow) {
    TestWorld world;
    SceneObject& near = MakeObject("Near", {0, 0, 0});
    AddBox(near, {1, 1, 1}, false);
    SceneObject& touching = MakeObject("Touching", {2.5f, 0, 0});  // face at x = 2
    AddSphere(touching, 0.5f, true);
    SceneObject& disabled = MakeObject("Disabled", {0, 0, 0});
    AddBox(disabled, {1, 1, 1}, false).SetEnabled(false);
    SceneObject& inactive = MakeObject("Inactive", {0, 0, 0});
    AddBox(inactive, {1, 1, 1}, false);
    inactive.SetActive(false);
    SceneObject& far = MakeObject("Far", {9, 0, 0});
    AddBox(far, {1, 1, 1}, false);
    SceneObject& huge = MakeObject("Huge", {0, -52, 0});  // too big for the grid
    AddBox(huge, {500, 99, 500}, false);
    world.Step();

    far.GetNode().SetPosition({-2, 0, 0});  // moved since the last step
    std::vector<Collider*> found = {nullptr};
    const auto names = [&found] {
        std::vector<std::string> out;
        for (const Collider* collider : found) out.push_back(collider->Object().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2, found), 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"Far", "Near", "Touching"}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2000, found), 4);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1, found), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, std::numeric_limits<float>::infinity(), found), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Keeps the set of objects it is in contact with, as its messages say.
class Tracker : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        EXPECT_TRUE(partners.insert(other.Object().Name()).second)
            << Name() << " entered twice: " << other.Object().Name();
    }
    void OnTriggerExit(Collider& other) override {
        EXPECT_EQ(partners.erase(other.Object().Name()), 1u)
            << Name() << " left without entering: " << other.Object().Name();
    }
    std::set<std::string> partners;
};

// Moving and still colliders of many sizes, some too big for the grid, with the
// cell size changed twice on the way and still colliders changing their shape or
// trigger flag now and then: what the messages add up to must match a test of
// every pair, every frame.
TEST(ContactSystemBroadPhaseTest, MessagesMatchTestingEveryPair) {
    TestWorld world;
    ContactSystem::Instance().SetCellSize(1.0f);
    struct Body {
        SceneObject* object;
        Collider* collider;
        Tracker* tracker;
        Vec3 velocity;
    };
    std::vector<Body> bodies;
    constexpr int kBodies = 80;
    const Vec3 bound(15, 2, 15);
    for (int i = 0; i < kBodies; ++i) {
        SceneObject& object = SceneObject::Create("Body " + std::to_string(i));
        object.GetNode().SetPosition({Random::Range(-bound.x, bound.x),
                                      Random::Range(-bound.y, bound.y),
                                      Random::Range(-bound.z, bound.z)});
        // Big ones, still boxes and moving spheres, leave the grid when its cells are small.
        const bool big = i % 10 == 8 || i % 20 == 7;
        const float size = big ? 12.0f : Random::Range(0.2f, 3.0f);
        Collider* collider = nullptr;
        if (i % 2 == 0) {
            collider =
                &AddBox(object, {size, big ? size : Random::Range(0.2f, 3.0f), size}, i % 4 == 0);
        } else {
            collider = &AddSphere(object, size * 0.5f, i % 3 == 0);
        }
        const bool moves = i % 5 < 3;
        const Vec3 velocity = moves ? Vec3(Random::Range(-0.3f, 0.3f), Random::Range(-0.1f, 0.1f),
                                           Random::Range(-0.3f, 0.3f))
                                    : Vec3(0);
        bodies.push_back({&object, collider, &object.AddComponent<Tracker>(), velocity});
    }

    size_t mostContacts = 0;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 80)
            ContactSystem::Instance().SetCellSize(4.0f);
        if (frame == 160)
            ContactSystem::Instance().SetCellSize(2.5f);
        // Still colliders change too: trigger flags and local shapes.
        if (frame % 7 == 0) {
            Collider& collider = *bodies[static_cast<size_t>(Random::Range(0, kBodies))].collider;
            collider.SetIsTrigger(!collider.IsTrigger());
        }
        if (frame % 5 == 0) {
            Collider& collider = *bodies[static_cast<size_t>(Random::Range(0, kBodies))].collider;
            collider.SetCenter(collider.Center() + Vec3(Random::Range(-1.0f, 1.0f), 0, 0));
            if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
                sphere->SetRadius(Random::Range(0.1f, 1.5f));
            } else {
                static_cast<BoxCollider&>(collider).SetSize(Vec3(Random::Range(0.2f, 3.0f)));
            }
        }
        for (Body& body : bodies) {
            Vec3 p = body.object->GetNode().Position() + body.velocity;
            for (int axis = 0; axis < 3; ++axis) {
                if (std::abs(p[axis]) > bound[axis])
                    body.velocity[axis] = -body.velocity[axis];
            }
            body.object->GetNode().SetPosition(p);
        }
        world.Step();

        size_t contacts = 0;
        for (const Body& self : bodies) {
            std::set<std::string> expected;
            for (const Body& other : bodies) {
                if (&other == &self)
                    continue;
                if (!self.collider->IsTrigger() && !other.collider->IsTrigger())
                    continue;
                if (self.collider->GetWorldShape().Overlaps(other.collider->GetWorldShape())) {
                    expected.insert(other.object->Name());
                }
            }
            contacts += expected.size();
            ASSERT_EQ(self.tracker->partners, expected)
                << self.object->Name() << ", frame " << frame;
        }
        ASSERT_EQ(ContactSystem::Instance().ContactCount() * 2, contacts) << "frame " << frame;
        mostContacts = std::max(mostContacts, contacts / 2);
    }
    EXPECT_GT(mostContacts, 20u) << "the scene should keep the broad phase busy";
}

}  // namespace
}  // namespace engine
