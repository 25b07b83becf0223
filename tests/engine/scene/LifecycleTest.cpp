/*
 * Pins down the order and timing of component hooks as objects are created, activated, rested,
 * destroyed and carried across scene loads. Probes append a line per hook to one shared journal; a
 * test changes the scene, steps the world and compares the journal with an exact list. Some
 * effects come at once, such as hooks on activation, while destruction and scene loads wait for
 * the end of a frame, so where a test clears the journal or steps the world matters. Other tests
 * check handles, templates, component queries and routines tied to a component's life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// Shared by all probes and longer-lived than any one test, so the fixture empties it before each
// test.
std::vector<std::string> journal;

// Writes every hook it meets into the journal as "<tag>.<hook>".
class Probe : public Component {
public:
    explicit Probe(std::string tag, int order = 0) : tag_(std::move(tag)), order_(order) {}
    // Lower numbers come first when a loaded scene's components are created; the default of 0
    // therefore follows the negative ones.
    int ExecutionOrder() const override { return order_; }
    void OnCreate() override { Log("create"); }
    void OnEnabled() override { Log("enable"); }
    void OnDisabled() override { Log("disable"); }
    void OnStart() override { Log("start"); }
    void OnFrame() override { Log("frame"); }
    void OnDestroyed() override { Log("destroy"); }
    // Opens the base class's frame rest to the tests. Resting leaves out the frame hook without
    // disabling the component.
    void Rest(bool resting) { SetFrameRest(resting); }

private:
    void Log(const char* hook) { journal.push_back(tag_ + "." + hook); }
    std::string tag_;
    int order_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are built, so anything written while the world was set up
    // is dropped as well.
    void SetUp() override { journal.clear(); }
    TestWorld world;
};

TEST_F(LifecycleTest, SceneLoadCreatesInExecutionOrderGroups) {
    SceneManager::RegisterScene("Load", [](Scene&) {
        SceneObject& a = SceneObject::Create("a");
        a.AddComponent<Probe>("plain");
        a.AddComponent<Probe>("pool", -1000);
        SceneObject& b = SceneObject::Create("b");
        b.AddComponent<Probe>("controller", -100);
        b.AddComponent<Probe>("data", -200);
    });
    SceneManager::LoadScene("Load");
    world.Step();  // the load is applied at the end of this frame
    // The order runs across objects, not object by object: -1000 and 0 sit on the first, -200 and
    // -100 on the second. Each component is created and enabled as a pair before the next one is
    // created.
    const std::vector<std::string> expected = {
        "pool.create",       "pool.enable",  "data.create", "data.enable",
        "controller.create", "controller.enable", "plain.create", "plain.enable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstFrame) {
    SceneObject::Create("o").AddComponent<Probe>("p");
    world.Step(3);
    // Start shares the first step with the first frame hook and comes before it, so three steps
    // give one start and three frames.
    const std::vector<std::string> expected = {"p.create", "p.enable", "p.start",
                                               "p.frame",  "p.frame",  "p.frame"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DeactivatingStopsRoutinesAndReactivatingDoesNotRestartThem) {
    SceneObject& object = SceneObject::Create("o");
    auto& probe = object.AddComponent<Probe>("p");
    int ticks = 0;
    probe.StartRoutine([](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await NextFrame();
        }
    }(ticks));
    world.Step(2);
    // Three by now: one on starting and one for each step.
    const int before = ticks;
    object.SetActive(false);
    // Checked before any step, as deactivation ends the routines at once and not at the frame's
    // end.
    EXPECT_EQ(probe.RoutineCount(), 0);
    world.Step(3);
    object.SetActive(true);
    world.Step(2);
    EXPECT_EQ(ticks, before);
    // Shows that the component itself is running again, so the unchanged tick count comes from the
    // ended routine and not from an object that stayed inactive.
    EXPECT_EQ(journal.back(), "p.frame");
}

// A destroy hook that starts a routine on another component of the dying tree.
class Waker : public Component {
public:
    // Both pointers must be set before the object is destroyed, because the hook uses them
    // unchecked.
    Component* other = nullptr;
    bool* routineGone = nullptr;
    void OnDestroyed() override {
        other->StartRoutine([](bool* gone) -> Routine {
            // The loop below never finishes, so this destructor runs only when the coroutine's
            // frame is destroyed from outside. The flag therefore tells that the routine was
            // really freed, not merely no longer resumed.
            struct Flag {
                bool* gone;
                ~Flag() { *gone = true; }
            } flag{gone};
            for (;;) co_await NextFrame();
        }(routineGone));
    }
};

TEST_F(LifecycleTest, ARoutineStartedByADestroyHookDiesWithItsComponent) {
    // Covers both ways an object can go: an explicit destroy, and the unloading of its scene when
    // another load replaces it.
    for (const bool atFrameEnd : {true, false}) {
        SCOPED_TRACE(atFrameEnd ? "destroyed at the frame's end" : "unloaded with its scene");
        SceneManager::RegisterScene("Dying", [](Scene&) {});
        SceneManager::LoadScene("Dying");
        world.Step();
        bool gone = false;
        SceneObject& root = SceneObject::Create("root");
        // The routine's owner sits below the object with the hook. Within a dying tree all disable
        // hooks run before the destroy hooks, parent first, so the routine starts after its owner
        // was disabled, when stopping routines on disable can no longer catch it.
        auto& owner = SceneObject::Create("child", &root.GetNode()).AddComponent<Probe>("p");
        auto& waker = root.AddComponent<Waker>();
        waker.other = &owner;
        waker.routineGone = &gone;
        world.Step();
        // Taken before the destroy hook has started anything, so an equal count afterwards means
        // the late routine was not left in the scheduler.
        const int before = RoutineScheduler::LiveCount();
        if (atFrameEnd) {
            SceneObject::Destroy(&root);
            world.Step();
        } else {
            SceneManager::LoadScene("Dying");
            world.Step();
        }
        EXPECT_TRUE(gone);
        EXPECT_EQ(RoutineScheduler::LiveCount(), before);
    }
}

TEST_F(LifecycleTest, InactiveParentHidesChildUntilActivated) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    SceneObject& child = SceneObject::Create("child", &parent.GetNode());
    child.AddComponent<Probe>("c");
    world.Step();
    // Even the create hook is held back while an ancestor is inactive, although the child's own
    // flag is on.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    // Both held-back hooks run inside SetActive, with no step between. Start is absent because it
    // waits for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "c.disable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEnd) {
    SceneObject& object = SceneObject::Create("o");
    object.AddComponent<Probe>("p");
    // A handle can be asked after the object is gone, which a plain reference could not.
    Handle<SceneObject> handle(&object);
    world.Step();
    journal.clear();
    SceneObject& child = SceneObject::Create("child", &object.GetNode());
    // Marks the whole tree at once, but runs no hook and frees nothing until the end of the frame.
    SceneObject::Destroy(&object);
    EXPECT_TRUE(handle);  // still there for the rest of the frame
    EXPECT_TRUE(child.IsDestroyed());
    // Objects made or moved under it this frame go with it too.
    EXPECT_TRUE(SceneObject::Create("late", &object.GetNode()).IsDestroyed());
    SceneObject& moved = SceneObject::Create("moved");
    // The mark follows the parent link, so an object that was made elsewhere and is healthy gets
    // it by being moved here.
    moved.GetNode().SetParent(&object.GetNode());
    EXPECT_TRUE(moved.IsDestroyed());
    EXPECT_TRUE(journal.empty());
    world.Step();
    EXPECT_FALSE(handle);
    // It still ran this frame's hook: destruction happens after everything else.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.frame", "p.disable", "p.destroy"}));
}

// Many objects destroyed in one frame, roots and children, a child together with its parent
// and in a different order than they were made: every hook runs once in the order of the
// destroy calls, each tree is freed whole and the survivors keep their sibling order.
TEST_F(LifecycleTest, DestroyingManyInOneFrameKeepsHookOrderAndSurvivorOrder) {
    SceneObject& parent = SceneObject::Create("parent");
    std::vector<SceneObject*> children;
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 6; ++i) {
        children.push_back(&SceneObject::Create("c" + std::to_string(i), &parent.GetNode()));
        children.back()->AddComponent<Probe>("c" + std::to_string(i));
        roots.push_back(&SceneObject::Create("r" + std::to_string(i)));
        roots.back()->AddComponent<Probe>("r" + std::to_string(i));
    }
    SceneObject& made = SceneObject::Create("grandchild", &roots[4]->GetNode());
    made.AddComponent<Probe>("g");
    Handle<SceneObject> grandchild(&made);
    world.Step();
    journal.clear();
    for (SceneObject* object : {children[4], roots[1], children[0], roots[4], children[2]})
        SceneObject::Destroy(object);
    // A second request for an object that is already going must not queue it again, or its hooks
    // would run twice.
    SceneObject::Destroy(&made);  // already going with its parent
    world.Step();
    // The doomed objects still get their frame hook in this step, so those lines are taken out to
    // leave only the teardown order.
    std::erase_if(journal, [](const std::string& line) { return line.ends_with(".frame"); });
    // Within the tree of r4 both objects are disabled before either is destroyed, so a destroy
    // hook finds the rest of its tree already disabled. Separate trees are not mixed: one is
    // finished before the next begins.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c4.disable", "c4.destroy", "r1.disable", "r1.destroy",
                                        "c0.disable", "c0.destroy", "r4.disable", "g.disable",
                                        "r4.destroy", "g.destroy", "c2.disable", "c2.destroy"}));
    EXPECT_FALSE(grandchild);
    std::vector<std::string> left;
    for (const Node* child : parent.GetNode().Children()) left.push_back(child->Object().Name());
    EXPECT_EQ(left, (std::vector<std::string>{"c1", "c3", "c5"}));
    left.clear();
    for (const Node* root : SceneManager::ActiveScene()->Roots())
        left.push_back(root->Object().Name());
    EXPECT_EQ(left, (std::vector<std::string>{"parent", "r0", "r2", "r3", "r5"}));
    // Fourteen were made: the parent, six children, six roots and one grandchild. Five destroy
    // calls take those five objects and the grandchild, which leaves eight.
    EXPECT_EQ(SceneManager::ActiveScene()->ObjectCount(), 8u);
}

TEST_F(LifecycleTest, HandleToComponentTurnsNullWithItsObject) {
    SceneObject& object = SceneObject::Create("o");
    Handle<Probe> handle(&object.AddComponent<Probe>("p"));
    SceneObject& other = SceneObject::Create("other");
    // A control: clearing handles must be tied to the object that died, not to every probe handle.
    Handle<Probe> survivor(&other.AddComponent<Probe>("q"));
    SceneObject::Destroy(&object);
    world.Step();
    EXPECT_EQ(handle.Get(), nullptr);
    ASSERT_NE(survivor.Get(), nullptr);
    // A slot reused by a new object does not revive the old handle.
    SceneObject::Create("new").AddComponent<Probe>("n");
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LifecycleTest, SurvivingObjectOutlivesSingleModeLoad) {
    SceneManager::RegisterScene("A", [](Scene&) {
        SceneObject::Create("keeper").AddComponent<Probe>("keeper");
        SceneObject::Create("local").AddComponent<Probe>("local");
    });
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    world.Step();
    SceneObject* keeper = SceneObject::Find("keeper");
    ASSERT_NE(keeper, nullptr);
    // Must be set before the next load is applied, since that load removes whatever is not marked.
    keeper->MarkSurviveSceneLoads();
    journal.clear();
    SceneManager::LoadScene("B");
    world.Step();
    EXPECT_EQ(SceneObject::Find("local"), nullptr);
    // The same address, so the object was carried over and not made again. It has no disable line
    // either, which means it stayed enabled throughout.
    EXPECT_EQ(SceneObject::Find("keeper"), keeper);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
    // Loaded at the end of a frame, they start on the next one, then B replaces them.
    const std::vector<std::string> expected = {"keeper.start",  "local.start",  "keeper.frame",
                                               "local.frame",   "local.disable", "local.destroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, TemplateCopyRunsCreationAfterTheWholeTreeIsBuilt) {
    struct Reader : Component {
        // The start value tells the failures apart: -1 means the create hook never ran, 0 that it
        // ran before the field was set, and 7 that it ran after the tree was built.
        int seen = -1;
        int value = 0;
        void OnCreate() override { seen = value; }
    };
    ObjectTemplate tmpl("Car", [](SceneObject& root) {
        SceneObject& wheel = SceneObject::Create("Wheel", &root.GetNode());
        wheel.AddComponent<Reader>().value = 7;  // field set after AddComponent
    });
    // No step follows, so the create hooks must have run by the time Instantiate returns.
    SceneObject& copy = tmpl.Instantiate();
    auto* reader = copy.GetComponentInChildren<Reader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seen, 7);
    EXPECT_EQ(copy.GetNode().Find("Wheel"), &reader->GetNode());
}

TEST_F(LifecycleTest, ComponentsLeavingAndJoiningBetweenFramesKeepTheFrameOrder) {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 8; ++i) {
        objects.push_back(&SceneObject::Create("p" + std::to_string(i)));
        objects.back()->AddComponent<Probe>("p" + std::to_string(i));
    }
    world.Step();
    objects[1]->SetActive(false);
    objects[5]->SetActive(false);
    objects[1]->SetActive(true);  // joins again behind the others
    // Far more comings and goings than the frame list has room for.
    for (int i = 0; i < 50; ++i) {
        // Each round leaves the frame list and joins again at its end, so p0 finishes behind p1.
        objects[0]->SetActive(false);
        objects[0]->SetActive(true);
    }
    // Eight joined and only p5 is still out. The entries left behind by the fifty rounds must not
    // be counted.
    EXPECT_EQ(Lifecycle::LiveFrameCount(), 7u);
    journal.clear();
    world.Step();
    std::erase_if(journal, [](const std::string& line) { return !line.ends_with(".frame"); });
    // All have the same execution order, so the order of joining decides: those that never left
    // come first, then p1, then p0.
    EXPECT_EQ(journal, (std::vector<std::string>{"p2.frame", "p3.frame", "p4.frame", "p6.frame",
                                                 "p7.frame", "p1.frame", "p0.frame"}));
}

TEST_F(LifecycleTest, ARestingComponentMissesItsFramesAndWakesInItsPlace) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 4; ++i) {
        const std::string tag = "p" + std::to_string(i);
        probes.push_back(&SceneObject::Create(tag).AddComponent<Probe>(tag));
    }
    probes[1]->Rest(true);  // before its first frame
    world.Step();
    probes[2]->Rest(true);
    probes[3]->Object().SetActive(false);
    probes[3]->Rest(true);
    probes[3]->Object().SetActive(true);  // the rest outlasts leaving the frame list
    // The journal is returned by value, so a result stays whole when the next call clears it.
    const auto frames = [this] {
        journal.clear();
        world.Step();
        std::erase_if(journal, [](const std::string& line) { return !line.ends_with(".frame"); });
        return journal;
    };
    EXPECT_EQ(frames(), (std::vector<std::string>{"p0.frame"}));
    // Woken from last to first on purpose: the frame order stays p0 to p3, so a rest keeps the
    // component's place, whereas deactivating and activating sends it to the end.
    for (int i : {3, 2, 1}) probes[static_cast<size_t>(i)]->Rest(false);
    EXPECT_EQ(frames(), (std::vector<std::string>{"p0.frame", "p1.frame", "p2.frame", "p3.frame"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsFramesButKeepsRoutines) {
    SceneObject& object = SceneObject::Create("o");
    auto& probe = object.AddComponent<Probe>("p");
    int ticks = 0;
    probe.StartRoutine([](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await NextFrame();
        }
    }(ticks));
    world.Step();
    // Disabling only the component, unlike deactivating its object, leaves its routines running.
    probe.SetEnabled(false);
    // Cleared after the disable so that its own journal line does not hide whether a frame hook
    // ran.
    journal.clear();
    const int before = ticks;
    world.Step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ticks, before + 2);
}

TEST_F(LifecycleTest, ComponentQueriesHonourInactiveFlag) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& hidden = SceneObject::Create("hidden", &root.GetNode());
    auto& probe = hidden.AddComponent<Probe>("h");
    hidden.SetActive(false);
    // By default an inactive object is passed over together with its components; the flag set to
    // true takes them in.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
    std::vector<Probe*> all;
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
    SceneObject& grandchild = SceneObject::Create("g", &hidden.GetNode());
    // The search upwards follows the same rule: the probe is on the direct parent, but that parent
    // is inactive.
    EXPECT_EQ(grandchild.GetComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(grandchild.GetComponentInParent<Probe>(true), &probe);
}

TEST_F(LifecycleTest, FocusReachesLiveComponents) {
    struct Focus : Component {
        std::vector<bool> seen;
        void OnFocusChanged(bool focused) override { seen.push_back(focused); }
    };
    auto& live = SceneObject::Create("a").AddComponent<Focus>();
    SceneObject& off = SceneObject::Create("b");
    auto& hidden = off.AddComponent<Focus>();
    off.SetActive(false);
    SceneManager::BroadcastFocus(false);
    SceneManager::BroadcastFocus(true);
    // The broadcast reaches the hooks directly, so the values are there without a step. The
    // component on the inactive object gets neither, and nothing is delivered to it later.
    EXPECT_EQ(live.seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hidden.seen.empty());
}

}  // namespace
}  // namespace engine
