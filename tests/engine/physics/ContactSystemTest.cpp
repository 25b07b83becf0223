/*
 * Checks which trigger messages colliders get, in which order, and how many contacts the system
 * holds. Most tests build a small scene, step the world and compare the lines that recorder
 * components wrote to a shared journal; a step helper empties that journal before stepping and
 * hands back what was added. The two broad phase tests at the end use tracker components instead,
 * which turn enters and exits into a set of current partners, and compare that set with a direct
 * test of every pair after each frame. Changes made to a scene show up in messages only once the
 * world steps.
 */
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

// Shared by the recorders and by the handler classes inside the tests, so the order of its lines
// is the order of delivery across objects.
Lines journal;

std::string Describe(const Collider& collider) {
    return collider.Object().Name() + "/" + collider.Object().Tag();
}

// Writes each trigger message it gets as "<label> enter|exit <other object>/<other tag>".
class Recorder : public Component {
public:
    // The label tells receivers apart when one object carries several, as with Pad.a and Pad.b.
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
    // Lines left from before are dropped, so the result holds just what these frames delivered.
    journal.clear();
    world.Step(frames);
    Lines lines;
    // The swap hands the lines over and leaves the journal empty for handlers that write later.
    lines.swap(journal);
    return lines;
}

class ContactSystemTest : public ::testing::Test {
protected:
    // The journal outlives a test, so lines left by one must not reach the next.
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
    // Either side may be the trigger and either side may move; the messages must come out the same
    // in all four cases.
    const Case cases[] = {
        {"trigger pad, avatar moves", true, false, false},
        {"trigger pad, pad moves", true, false, true},
        {"trigger avatar, avatar moves", false, true, false},
        {"both triggers, pad moves", true, true, true},
    };
    // Both receivers on the pad hear before the avatar does, in the order they were added. The
    // avatar hears too, whichever of the two colliders is the trigger.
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
        // x runs from -3 to 3 in quarters, which floats hold exactly, so the positions below can
        // be compared with ==. The touch distance is 1 + 0.5 = 1.5: k = 6 gives -1.5, the first
        // contact, k = 18 gives 1.5, still touching, and k = 19 gives 1.75, the first step apart.
        for (int k = 0; k <= 24; ++k) {
            const float x = -3.0f + 0.25f * static_cast<float>(k);
            if (c.padMoves) {
                // Moving the pad to -x puts the avatar at x as seen from the pad, so the same
                // steps bring the same messages.
                pad.GetNode().SetPosition({-x, 0, 0});
            } else {
                avatar.GetNode().SetPosition({x, 0, 0});
            }
            Lines lines = StepAndTake(caseWorld);
            if (!lines.empty())
                heard.emplace_back(x, std::move(lines));
        }
        // Exactly two steps may produce lines, one for the enter and one for the exit; a repeated
        // enter while overlapping would add a third.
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
    // The shapes overlap in all the cases, so only the trigger flags and the owning object decide.
    // Without a trigger there is no contact at all, not merely a silent one, as the count below
    // shows.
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
        // With sameObject the sphere joins the box on A, and A's recorder would report a contact
        // of the object with itself.
        SceneObject& b = c.sameObject ? a : MakeObject("B", {1, 0, 0});
        AddSphere(b, 1, c.bTrigger);
        if (!c.sameObject)
            b.AddComponent<Recorder>("B");
        EXPECT_EQ(StepAndTake(caseWorld), c.expected) << c.name;
        // One pair is one contact, although it sends a message to both sides.
        EXPECT_EQ(ContactSystem::Instance().ContactCount(), c.expected.empty() ? 0u : 1u) << c.name;
    }
}

TEST_F(ContactSystemTest, TriggerFlagTakesEffectOnStillColliders) {
    // Nothing moves in this test, so a system that looked again only at moved colliders would miss
    // both flag changes. Clearing the flag ends the contact with an exit, unlike disabling a
    // collider, which ends it silently.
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
    // Handles that the end and restore actions work on, filled in again for each case.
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
        // A destroyed collider or object cannot be brought back, so those cases leave this null
        // and stop after the silence check.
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
    // "Avatar" sorts before "Pad", so the two lines swap places to match the sorted result of the
    // restore check.
    const Lines sortedEnters = {enters[1], enters[0]};
    for (const Case& c : cases) {
        TestWorld caseWorld;
        Scene s;
        s.pad = &MakeObject("Pad", {0, 0, 0});
        s.padCollider = &AddBox(*s.pad, {2, 2, 2}, true);
        s.pad->AddComponent<Recorder>("Pad");
        // The rig has no collider. It is there so that deactivating or destroying a parent can be
        // seen to reach the avatar's collider below it.
        s.rig = &MakeObject("Rig", {0, 0, 0});
        s.avatar = &SceneObject::Create("Avatar", &s.rig->GetNode());
        s.avatar->SetTag("Player");
        s.avatar->GetNode().SetLocalPosition({0.5f, 0, 0});
        s.avatarCollider = &AddSphere(*s.avatar, 0.5f, false);
        s.avatar->AddComponent<Recorder>("Avatar");
        ASSERT_EQ(StepAndTake(caseWorld), enters) << c.name;

        c.end(s);
        // Three frames, so that an exit sent late would show up as well. The contact must also be
        // gone from the count, not just quiet.
        EXPECT_EQ(StepAndTake(caseWorld, 3), Lines{}) << c.name;
        EXPECT_EQ(ContactSystem::Instance().ContactCount(), 0u) << c.name;
        // Past this point the handles of a destroyed case may refer to freed objects, so the test
        // must not use them again.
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
    // Several frames with the bad position must neither make a contact nor upset the pad, which is
    // sound and stays registered.
    EXPECT_EQ(StepAndTake(world, 3), Lines{});
    EXPECT_EQ(ContactSystem::Instance().ContactCount(), 0u);
    // Only the position changes here. The collider is not switched off and on, so the system has
    // to notice by itself that the shape can be used again.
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
    // At the next step the collider looks just as it did at the last one, so comparing states
    // would find nothing new. The switch must still end the old contact silently and start
    // another, hence a second enter with no exit before it.
    collider.SetEnabled(false);
    collider.SetEnabled(true);
    EXPECT_EQ(StepAndTake(world), Lines{"Pad enter Avatar/Untagged"});
    EXPECT_EQ(StepAndTake(world, 3), Lines{});
}

// What a handler changes while messages go out holds from the very next message.
// The collector is created first, so its components hear first: an actor that acts
// and then writes "Actor enter ...", then a recorder; the item has a recorder.
TEST_F(ContactSystemTest, HandlersMayChangeEverythingWhileMessagesGoOut) {
    // What the actions may change on the collector's side. The item's side is reached through the
    // collider passed to the handler.
    struct World {
        SceneObject* collector;
        Collider* collectorCollider;
        Component* collectorRecorder;
    };
    using Action = std::function<void(World&, Collider & other)>;
    class Actor : public Component {
    public:
        // The world is held by reference because its recorder pointer is filled in only after the
        // actor has been added; a copy would keep the unset pointer.
        Actor(World& world, Action action) : world_(world), action_(std::move(action)) {}
        void OnTriggerEnter(Collider& other) override {
            // The action runs before the line is written, so Describe may read a collider whose
            // object was just destroyed. That works only while a destroyed object stays readable
            // until the handler has returned.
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
    // Full delivery is three lines: actor, recorder, item. Taking either collider out of play
    // stops the rest for both sides. Disabling only the next receiver skips that one and leaves
    // the contact alive, so the item still hears.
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
             // The two additions differ in timing. The new receiver sits on an object whose
             // messages are still going out and hears the current enter; the new collider has to
             // wait for the next step to make contacts.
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
        // Added after the actor, so it is the next receiver when the actor's action runs.
        w.collectorRecorder = &w.collector->AddComponent<Recorder>("Collector");
        // The rig exists for the case that destroys the other's parent; the item itself sits at
        // the rig's position.
        SceneObject& rig = MakeObject("Item Rig", {0.5f, 0, 0});
        SceneObject& item = SceneObject::Create("Item", &rig.GetNode());
        item.SetTag("Item");
        AddBox(item, {1, 1, 1}, false);
        item.AddComponent<Recorder>("Item");
        EXPECT_EQ(StepAndTake(caseWorld), c.expected) << c.name;
        // Whatever was cut short stays silent; nothing is delivered twice.
        const Lines later = StepAndTake(caseWorld, 3);
        // The case that adds a collider does send messages about "Late" in these frames, so
        // silence cannot be demanded. Only lines naming the item as the other side, "Item/Item",
        // must not come again.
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
            // The wall is not tagged as an item, so it stays enabled and keeps its contact.
            if (!other.Object().CompareTag("Item"))
                return;
            // Switching the item off here, before its own recorder has its turn, is what keeps the
            // "Coin" recorders silent below.
            other.SetEnabled(false);
            journal.push_back("collect " + other.Object().Name());
        }
    };
    collector.AddComponent<Collect>();
    SceneObject& wall = MakeObject("Wall", {1, 0, 0});
    // The wall and the coins are plain colliders, so they make pairs only with the collector's
    // trigger.
    AddBox(wall, {1, 1, 1}, false);
    std::vector<Collider*> items;
    for (const char* name : {"Coin 1", "Coin 2", "Coin 3"}) {
        SceneObject& item = MakeObject(name, {-1, 0, 0}, "Item");
        items.push_back(&AddBox(item, {0.5f, 0.5f, 0.5f}, false));
        item.AddComponent<Recorder>(name);
    }
    // The coins share one position, so their order can only come from creation. Disabling one
    // while messages go out must not drop or repeat the enters of the others.
    EXPECT_EQ(StepAndTake(world), (Lines{"collect Coin 1", "collect Coin 2", "collect Coin 3"}));
    EXPECT_EQ(StepAndTake(world, 3), Lines{});
    EXPECT_EQ(ContactSystem::Instance().ContactCount(), 1u);  // the wall
    // Enabling a collected coin again is a fresh contact: it is heard and switched off once more,
    // while the other two stay off.
    items[1]->SetEnabled(true);
    EXPECT_EQ(StepAndTake(world), Lines{"collect Coin 2"});
}

TEST_F(ContactSystemTest, OverlapSphereSeesCollidersWhereTheyAreNow) {
    TestWorld world;
    SceneObject& near = MakeObject("Near", {0, 0, 0});
    AddBox(near, {1, 1, 1}, false);
    SceneObject& touching = MakeObject("Touching", {2.5f, 0, 0});  // face at x = 2
    // A trigger, among plain boxes: the query returns both kinds. It reaches the query sphere of
    // radius 2 in a single point, and touching counts.
    AddSphere(touching, 0.5f, true);
    SceneObject& disabled = MakeObject("Disabled", {0, 0, 0});
    AddBox(disabled, {1, 1, 1}, false).SetEnabled(false);
    SceneObject& inactive = MakeObject("Inactive", {0, 0, 0});
    AddBox(inactive, {1, 1, 1}, false);
    inactive.SetActive(false);
    SceneObject& far = MakeObject("Far", {9, 0, 0});
    AddBox(far, {1, 1, 1}, false);
    SceneObject& huge = MakeObject("Huge", {0, -52, 0});  // too big for the grid
    // Its top face is at -52 + 49.5 = -2.5, just out of reach of radius 2 but well within radius
    // 2000.
    AddBox(huge, {500, 99, 500}, false);
    world.Step();

    // No step follows, so the query must look at current positions, not at those the last step
    // filed. At -2 the box spans -2.5 to -1.5 and is now in reach.
    far.GetNode().SetPosition({-2, 0, 0});  // moved since the last step
    // Starts with a stale null entry, so a query that appended instead of clearing would make
    // names() follow a null pointer.
    std::vector<Collider*> found = {nullptr};
    const auto names = [&found] {
        std::vector<std::string> out;
        for (const Collider* collider : found) out.push_back(collider->Object().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2, found), 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"Far", "Near", "Touching"}));
    // The large radius adds only Huge; the disabled collider and the one on the inactive object
    // stay out however far the query reaches.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2000, found), 4);
    // A negative or infinite radius finds nothing, and the list is emptied even then.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1, found), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, std::numeric_limits<float>::infinity(), found), 0);
}

// Pieces on layer 1 that leave layer 1 out of their mask: each meets the holder, never the
// other piece, until both masks take layer 1 in; a mask changed on a still collider counts.
TEST_F(ContactSystemTest, LayersKeepPairsOutUnlessBothMasksTakeTheOtherIn) {
    TestWorld world;
    // All bits set but bit 1, so the mask takes in any layer except the pieces' own. The holder
    // keeps its default layer, which this mask lets through.
    const uint32_t notPieces = ~(uint32_t{1} << 1);
    SceneObject& holder = MakeObject("Holder", {0, 0, 0});
    AddSphere(holder, 1, true);
    Collider* pieces[2] = {};
    // The pieces sit 0.2 apart with sides of 1, so they overlap from the start and only the masks
    // keep them from meeting.
    for (int i = 0; i < 2; ++i) {
        SceneObject& piece = MakeObject(i == 0 ? "P1" : "P2", {0.2f * static_cast<float>(i), 0, 0});
        pieces[i] = &AddBox(piece, {1, 1, 1}, true);
        pieces[i]->SetLayer(1);
        pieces[i]->SetContactMask(notPieces);
        piece.AddComponent<Recorder>(piece.Name());
    }
    EXPECT_EQ(StepAndTake(world), (Lines{"P1 enter Holder/Untagged", "P2 enter Holder/Untagged"}));
    EXPECT_EQ(ContactSystem::Instance().ContactCount(), 2u);
    // P2 now accepts layer 1, but P1 still refuses it, and a pair needs both.
    pieces[1]->SetContactMask(~uint32_t{0});
    EXPECT_EQ(StepAndTake(world), Lines{}) << "one mask still leaves the other out";
    pieces[0]->SetContactMask(~uint32_t{0});
    EXPECT_EQ(StepAndTake(world), (Lines{"P1 enter P2/Untagged", "P2 enter P1/Untagged"}));
    // P1 goes to layer 2 and P2's mask then leaves out layers 1 and 2. P1 would still accept P2,
    // so one refusal is enough to end the contact. The exit is announced, since both colliders
    // still take part.
    pieces[0]->SetLayer(2);
    pieces[1]->SetContactMask(notPieces & ~(uint32_t{1} << 2));
    EXPECT_EQ(StepAndTake(world), (Lines{"P1 exit P2/Untagged", "P2 exit P1/Untagged"}));
    // The two contacts with the holder come through all of these changes.
    EXPECT_EQ(ContactSystem::Instance().ContactCount(), 2u);
}

// A mover overlapping three triggers at once; the first trigger's handler takes the mover
// out and puts a replacement where it was. The mover's other pending enters go to nobody,
// the replacement (in the freed slot when only the collider went) enters on the next step.
TEST_F(ContactSystemTest, TakingAColliderOutInAHandlerSilencesItsPendingEnters) {
    using Action = void (*)(Collider & other);
    struct Case {
        const char* name;
        Action takeOut;
    };
    const Case cases[] = {
        {"destroys its object", [](Collider& other) { SceneObject::Destroy(&other.Object()); }},
        {"disables it", [](Collider& other) { other.SetEnabled(false); }},
    };
    class Actor : public Component {
    public:
        explicit Actor(Action takeOut) : takeOut_(takeOut) {}
        void OnTriggerEnter(Collider& other) override {
            journal.push_back("A enter " + Describe(other));
            // Only the first enter of X triggers the swap; later enters, such as that of Y, are
            // just logged.
            if (done_ || other.Object().Name() != "X")
                return;
            done_ = true;
            takeOut_(other);
            // X's position is read after it was taken out, which again relies on a destroyed
            // object staying readable inside the handler.
            SceneObject& replacement = MakeObject("Y", other.GetNode().Position());
            // Same radius and place as X, so the replacement overlaps the same three triggers.
            AddSphere(replacement, 0.8f, false);
            replacement.AddComponent<Recorder>("Y");
        }

    private:
        Action takeOut_;
        bool done_ = false;
    };
    for (const Case& c : cases) {
        TestWorld caseWorld;
        // Three triggers apart from each other around the origin, all within reach of X there.
        SceneObject& a = MakeObject("A", {-1, 0, 0});
        // The box's near face is 0.5 from the origin, as is B's, and C's is 1.2 - 0.5 = 0.7 away;
        // the mover's radius of 0.8 reaches all three. C is 0.2 clear of A and B along z, so the
        // triggers make no contacts among themselves.
        AddBox(a, {1, 1, 1}, true);
        a.AddComponent<Actor>(c.takeOut);
        SceneObject& b = MakeObject("B", {1, 0, 0});
        AddBox(b, {1, 1, 1}, true);
        b.AddComponent<Recorder>("B");
        SceneObject& trigger = MakeObject("C", {0, 0, 1.2f});
        AddBox(trigger, {1, 1, 1}, true);
        trigger.AddComponent<Recorder>("C");
        SceneObject& mover = MakeObject("X", {4, 0, 0});
        AddSphere(mover, 0.8f, false);
        mover.AddComponent<Recorder>("X");
        // At x = 4 the mover ends at 3.2, well clear of B's far face at 1.5, so the three contacts
        // all begin in the same later step.
        EXPECT_EQ(StepAndTake(caseWorld), Lines{}) << c.name;
        mover.GetNode().SetPosition({0, 0, 0});
        // Six messages were due, two per trigger. Only the first gets through: X does not hear
        // about A, and B and C do not hear about X.
        EXPECT_EQ(StepAndTake(caseWorld), Lines{"A enter X/Untagged"}) << c.name;
        EXPECT_EQ(StepAndTake(caseWorld),
                  (Lines{"A enter Y/Untagged", "Y enter A/Untagged", "B enter Y/Untagged",
                         "Y enter B/Untagged", "C enter Y/Untagged", "Y enter C/Untagged"}))
            << c.name;
        EXPECT_EQ(StepAndTake(caseWorld, 3), Lines{}) << c.name;
        // The three pairs with Y; nothing of X is left in the count.
        EXPECT_EQ(ContactSystem::Instance().ContactCount(), 3u) << c.name;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Keeps the set of objects it is in contact with, as its messages say.
class Tracker : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        // The set works by name, so a scene must give its objects different names. An enter for a
        // partner already held, or an exit for one not held, fails at once instead of cancelling
        // out.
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
    // Set before any collider exists, so the small cells apply from the first step.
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
        // Three in five bodies move: 48 move and 32 stay still.
        const bool moves = i % 5 < 3;
        const Vec3 velocity = moves ? Vec3(Random::Range(-0.3f, 0.3f), Random::Range(-0.1f, 0.1f),
                                           Random::Range(-0.3f, 0.3f))
                                    : Vec3(0);
        bodies.push_back({&object, collider, &object.AddComponent<Tracker>(), velocity});
    }

    size_t mostContacts = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // Each cell size lasts 80 frames. A change in mid-run must keep the existing contacts;
        // dropping and refinding them would send second enters, which the trackers reject.
        if (frame == 80)
            ContactSystem::Instance().SetCellSize(4.0f);
        if (frame == 160)
            ContactSystem::Instance().SetCellSize(2.5f);
        // Still colliders change too: trigger flags and local shapes.
        if (frame % 7 == 0) {
            // The pick covers all the bodies, moving or still.
            Collider& collider = *bodies[static_cast<size_t>(Random::Range(0, kBodies))].collider;
            collider.SetIsTrigger(!collider.IsTrigger());
        }
        if (frame % 5 == 0) {
            Collider& collider = *bodies[static_cast<size_t>(Random::Range(0, kBodies))].collider;
            // Shifts add up over the run, so a shape can drift away from its node; a grid that
            // followed only node positions would lose it.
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
                // A body past the bound is still placed there and turns back on the next frame:
                // from 14.9 at speed 0.3 it goes to 15.2, then back to 14.9.
                if (std::abs(p[axis]) > bound[axis])
                    body.velocity[axis] = -body.velocity[axis];
            }
            body.object->GetNode().SetPosition(p);
        }
        world.Step();

        size_t contacts = 0;
        // The reference result uses no grid: it checks 80 * 79 ordered pairs through the same
        // shape test the colliders offer. Pairs without a trigger are left out, as the system
        // makes no contact for them.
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
            // A pair is counted once from either side, which is why the system's count is doubled
            // for the comparison below.
            contacts += expected.size();
            ASSERT_EQ(self.tracker->partners, expected)
                << self.object->Name() << ", frame " << frame;
        }
        ASSERT_EQ(ContactSystem::Instance().ContactCount() * 2, contacts) << "frame " << frame;
        mostContacts = std::max(mostContacts, contacts / 2);
    }
    // Guards against a scene so sparse that the comparison would pass with hardly any contacts.
    EXPECT_GT(mostContacts, 20u) << "the scene should keep the broad phase busy";
}

// Colliders on their own or under moving rigs, with every kind of change a frame can bring:
// moves of a collider or of a rig above it, parenting changes, enabling, activation, layers
// and destruction with a replacement. Contacts of a collider that stops taking part end
// without a message, so the trackers drop them then. What the messages add up to must match
// a test of every pair, every frame.
TEST(ContactSystemBroadPhaseTest, ChangedCollidersAloneMatchTestingEveryPair) {
    TestWorld world;
    constexpr int kRigs = 6;
    constexpr int kBodies = 60;
    const float extent = 6.0f;
    // Places are spread over a flat square at y = 0, which keeps the bodies close enough to meet
    // often.
    const auto somewhere = [&] {
        return Vec3(Random::Range(-extent, extent), 0, Random::Range(-extent, extent));
    };
    std::vector<SceneObject*> rigs;
    for (int i = 0; i < kRigs; ++i) {
        rigs.push_back(&SceneObject::Create("Rig " + std::to_string(i)));
        rigs.back()->GetNode().SetPosition(somewhere());
    }
    struct Body {
        SceneObject* object;
        Collider* collider;
        Tracker* tracker;
    };
    std::vector<Body> bodies;
    // Counts up for replacements too, so a name is not used twice and a tracker cannot mistake a
    // new body for a destroyed one.
    int made = 0;
    const auto makeBody = [&] {
        const int i = made++;
        // A third of the bodies start under a rig. For multiples of 3, i % 6 is 0 or 3, so only
        // two of the six rigs carry bodies at first; the others get some through the parenting
        // changes.
        Node* parent = i % 3 == 0 ? &rigs[static_cast<size_t>(i % kRigs)]->GetNode() : nullptr;
        SceneObject& object = SceneObject::Create("Body " + std::to_string(i), parent);
        object.GetNode().SetPosition(somewhere());
        // The cast gives both branches a common type; pointers to two different collider classes
        // do not convert to each other.
        Collider* collider = i % 2 == 0 ? static_cast<Collider*>(&AddBox(
                                              object, Vec3(Random::Range(0.5f, 2.5f)), i % 4 == 0))
                                        : &AddSphere(object, Random::Range(0.3f, 1.2f), i % 3 == 0);
        return Body{&object, collider, &object.AddComponent<Tracker>()};
    };
    for (int i = 0; i < kBodies; ++i) bodies.push_back(makeBody());
    // Being active includes the rigs above, so deactivating a rig takes out the bodies under it.
    const auto takesPart = [](const Body& body) {
        return body.collider->IsActiveAndEnabled() && !body.collider->IsDestroyed() &&
               !body.object->IsDestroyed();
    };
    // The rule the system is held to: both take part, at least one is a trigger, each mask has the
    // bit of the other's layer, and the shapes overlap. With mask ~2 and layer 1, (mask >> 1) & 1
    // is 0, so that pair is out.
    const auto contactable = [&](const Body& a, const Body& b) {
        const Collider& x = *a.collider;
        const Collider& y = *b.collider;
        return takesPart(a) && takesPart(b) && (x.IsTrigger() || y.IsTrigger()) &&
               ((x.ContactMask() >> y.Layer()) & 1u) && ((y.ContactMask() >> x.Layer()) & 1u) &&
               x.GetWorldShape().Overlaps(y.GetWorldShape());
    };
    const auto pick = [&] { return static_cast<size_t>(Random::Range(0, kBodies)); };

    size_t mostContacts = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Body& body = bodies[pick()];
        Node& rig = rigs[static_cast<size_t>(Random::Range(0, kRigs))]->GetNode();
        // Just one of these changes happens per frame. That matters for switching: a collider
        // turned off and on between two steps would enter again without an exit, and the trackers
        // would reject it.
        switch (frame % 8) {
            case 0:
                // The bodies below the rig move without being touched themselves, so their
                // colliders must learn of it through the parent.
                rig.SetPosition(rig.Position() + Vec3(Random::Range(-1.5f, 1.5f), 0, 0));
                break;
            case 1:
                // Detaches the body or hangs it under a rig, and draws whether its world or its
                // local placement is kept. The chosen rig may be inactive, which takes the body
                // out of play as well.
                body.object->GetNode().SetParent(Random::Range(0, 2) == 0 ? nullptr : &rig,
                                                 Random::Range(0, 2) == 0);
                break;
            case 2:
                body.collider->SetEnabled(!body.collider->Enabled());
                break;
            case 3:
                rig.Object().SetActive(!rig.Object().ActiveSelf());
                break;
            case 4:
                body.collider->SetLayer(Random::Range(0, 2));
                // Layers here are 0 or 1, and ~2 leaves out layer 1 only, so a pair may be refused
                // by one side, by both or by neither.
                body.collider->SetContactMask(Random::Range(0, 2) == 0 ? ~uint32_t{0}
                                                                       : ~uint32_t{2});
                break;
            case 5: {
                // Freed at the end of the frame; a new body takes its place in the list now.
                const std::string name = body.object->Name();
                SceneObject::Destroy(body.object);
                // Destruction ends contacts without an exit, so the name is removed by hand. This
                // has to happen before the slot is overwritten, since the loop below sees only the
                // new body.
                for (Body& other : bodies) other.tracker->partners.erase(name);
                // Writes into the existing slot. makeBody does not touch the vector, so the
                // reference stays valid.
                body = makeBody();
                break;
            }
            // Takes two of the eight frames, so trigger flags flip twice as often as any other
            // change happens.
            default:
                body.collider->SetIsTrigger(!body.collider->IsTrigger());
                break;
        }
        // The same body may be drawn more than once. Most bodies stay still in a given frame, so
        // the system has to keep their contacts without any change to prompt it.
        for (int moves = 0; moves < 6; ++moves) {
            Node& node = bodies[pick()].object->GetNode();
            node.SetPosition(node.Position() +
                             Vec3(Random::Range(-0.8f, 0.8f), 0, Random::Range(-0.8f, 0.8f)));
        }
        // Contacts of colliders out of the game end silently: forget them on both sides.
        for (Body& gone : bodies) {
            if (takesPart(gone))
                continue;
            gone.tracker->partners.clear();
            // Done before the step, so that an enter heard in the step when the collider comes
            // back finds the old entry already gone.
            for (Body& other : bodies) other.tracker->partners.erase(gone.object->Name());
        }
        world.Step();

        size_t contacts = 0;
        for (const Body& self : bodies) {
            std::set<std::string> expected;
            for (const Body& other : bodies) {
                if (&other != &self && contactable(self, other))
                    expected.insert(other.object->Name());
            }
            contacts += expected.size();
            // A body out of play has an empty expected set and adds nothing to the count, so only
            // the others are compared.
            if (takesPart(self)) {
                ASSERT_EQ(self.tracker->partners, expected)
                    << self.object->Name() << ", frame " << frame;
            }
        }
        // Equal sets alone would not reveal a contact kept for a collider out of play; the count
        // does.
        ASSERT_EQ(ContactSystem::Instance().ContactCount() * 2, contacts) << "frame " << frame;
        mostContacts = std::max(mostContacts, contacts / 2);
    }
    EXPECT_GT(mostContacts, 20u) << "the scene should keep the broad phase busy";
}

}  // namespace
}  // namespace engine
