/*
 * Checks how pooled copies are made, taken and handed back, with a fresh TestWorld as the running
 * scene. AddPool fills a pool at once, Take and TakeRandom hand out copies from it, and Return on
 * the copy itself stores it again or destroys it. Pool components are also found by object name
 * through a static lookup, so the tests cover registration and scene loading too. Destruction and
 * scene loads are checked after world.Step(), which has to run before their results are looked at.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Application.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using engine::SceneObject;
using engine::testing::TestWorld;

// Global because the probes are built inside a template, where no test can hand them a log of its
// own; SetUp empties it so that entries do not carry over between tests.
std::vector<std::string> journal;

// Notes when its copy becomes live and stops being so.
class EnableProbe : public engine::Component {
public:
    void OnEnabled() override { journal.push_back("enabled"); }
    void OnDisabled() override { journal.push_back("disabled"); }
};

// Each copy needs the PoolObject, which Take returns, and the probe that writes to the journal.
// The name passed here is not the one copies end up with: template "Money" in pool "money" yields
// "money 0".
engine::ObjectTemplate PooledTemplate(const std::string& name) {
    return engine::ObjectTemplate(name, [](SceneObject& root) {
        root.AddComponent<PoolObject>();
        root.AddComponent<EnableProbe>();
    });
}

class SceneObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }

    // A pool component on an object of its own, created at once.
    SceneObjectPool& MakePools(const std::string& objectName = "Item Pool") {
        return SceneObject::Create(objectName).AddComponent<SceneObjectPool>();
    }
    // Returns the pool as the component holds it, not the argument, so tests can compare its
    // address and change its limits at run time.
    SceneObjectPool::Pool& AddMoney(SceneObjectPool& pools, int count, bool allowNew) {
        return pools.AddPool(
            SceneObjectPool::Pool("money", PooledTemplate("Money"), count, allowNew));
    }

    TestWorld world;
};

// Three copies are made up front with indexes 0 to 2. Taking four empties the store and then
// forces one more, which raises InstanceCount from 3 to 4.
TEST_F(SceneObjectPoolTest, PreWarmsNamedInactiveCopiesAndGrowsOnDemand) {
    SceneObjectPool& pools = MakePools();
    SceneObjectPool::Pool& pool = AddMoney(pools, 3, true);
    EXPECT_EQ(pool.StoredCount(), 3);
    EXPECT_EQ(pools.GetPool("money"), &pool);
    EXPECT_EQ(pools.GetPool("Money"), nullptr);  // case-sensitive

    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        PoolObject* taken = pools.Take("money");
        ASSERT_NE(taken, nullptr);
        EXPECT_TRUE(taken->Object().ActiveSelf());
        EXPECT_EQ(taken->OwnerPool(), &pool);
        names.push_back(taken->Object().Name());
    }
    // Last made is taken first; the fourth is made on demand with the next index.
    EXPECT_EQ(names, (std::vector<std::string>{"money 2", "money 1", "money 0", "money 3"}));
    EXPECT_EQ(pool.InstanceCount, 4);
}

// The same three copies as above but without leave to grow: the fourth Take gives null and
// InstanceCount stays 3, so callers must be ready for null.
TEST_F(SceneObjectPoolTest, EmptyPoolThatMayNotGrowGivesNone) {
    SceneObjectPool& pools = MakePools();
    SceneObjectPool::Pool& pool = AddMoney(pools, 3, false);
    for (int i = 0; i < 3; ++i) ASSERT_NE(pools.Take("money"), nullptr);
    EXPECT_EQ(pools.Take("money"), nullptr);
    EXPECT_EQ(pool.InstanceCount, 3);
}

// Returning a and then b leaves b on top, so b comes out first. Had the second Return of b stored
// it again, the count would be 3 and two takers could end up sharing one object.
TEST_F(SceneObjectPoolTest, TakesLastReturnedFirstAndIgnoresASecondReturn) {
    SceneObjectPool& pools = MakePools();
    SceneObjectPool::Pool& pool = AddMoney(pools, 2, false);
    PoolObject* a = pools.Take("money");
    PoolObject* b = pools.Take("money");
    EXPECT_TRUE(a->Return());
    EXPECT_TRUE(b->Return());
    EXPECT_FALSE(b->Return());
    EXPECT_EQ(pool.StoredCount(), 2);
    EXPECT_FALSE(b->Object().ActiveSelf());
    EXPECT_EQ(pools.Take("money"), b);
    EXPECT_EQ(pools.Take("money"), a);
}

// A pre-made copy counts as returned from the start. Otherwise a Return on it would put a second
// entry for the same object in the store.
TEST_F(SceneObjectPoolTest, StoredCopyThatWasNeverTakenCannotBeStoredTwice) {
    engine::Application::SetDevelopmentMode(true);  // stored copies are found under the holder
    SceneObjectPool& pools = MakePools();
    SceneObjectPool::Pool& pool = AddMoney(pools, 2, false);
    engine::Node* holder = pools.GetNode().Find("money");
    ASSERT_NE(holder, nullptr);
    PoolObject* stored = holder->Child(0)->Object().GetComponent<PoolObject>();
    EXPECT_TRUE(stored->IsReturned());
    EXPECT_FALSE(stored->Return());
    EXPECT_EQ(pool.StoredCount(), 2);
}

TEST_F(SceneObjectPoolTest, ReturnToAPoolWithoutRoomDestroysTheCopy) {
    SceneObjectPool& pools = MakePools();
    SceneObjectPool::Pool& pool = AddMoney(pools, 3, true);
    PoolObject* surplus = pools.Take("money");
    // Taken before Return because the raw pointer must not be used once the object is destroyed;
    // the handle can still be asked, and turns false when its object is gone.
    engine::Handle<SceneObject> surplusObject(&surplus->Object());
    // The pool is shrunk at run time: 2 copies stored is more than it may keep.
    pool.InstanceCount = 1;
    pool.AllowNewInstance = false;
    EXPECT_FALSE(surplus->Return());
    EXPECT_EQ(pool.StoredCount(), 2);
    // Return only reports the refusal; the object is checked as gone after a frame has run.
    world.Step();
    EXPECT_FALSE(surplusObject);
}

TEST_F(SceneObjectPoolTest, AnnouncesSpawnWhileInactiveAndReturnWhileStillActive) {
    SceneObjectPool& pools = MakePools();
    AddMoney(pools, 1, false);
    engine::Node* holder = pools.GetNode().Find("money");
    ASSERT_NE(holder, nullptr);
    journal.clear();  // the pre-warm enabled and disabled the copy

    // This first Take happens before the handlers are added, so it leaves just "enabled" in the
    // journal. The Return then adds "return active" and "disabled", and the second Take "spawn
    // inactive" and "enabled".
    PoolObject* copy = pools.Take("money");
    copy->OnSpawnEvent().Add([copy] {
        journal.push_back(copy->Object().ActiveSelf() ? "spawn active" : "spawn inactive");
    });
    copy->OnReturnEvent().Add([copy] {
        journal.push_back(copy->Object().ActiveSelf() ? "return active" : "return inactive");
    });
    // Moves the copy under the pool's own node, so that finding no parent after the next Take
    // proves the pool detached it.
    copy->GetNode().SetParent(holder->Parent());  // the taker put it somewhere
    copy->GetNode().SetPosition(engine::Vec3(4, 0, 2));
    ASSERT_TRUE(copy->Return());
    ASSERT_EQ(pools.Take("money"), copy);
    EXPECT_EQ(journal, (std::vector<std::string>{"enabled", "return active", "disabled",
                                                 "spawn inactive", "enabled"}));
    // Taken out at the scene root, where it was left.
    EXPECT_EQ(copy->GetNode().Parent(), nullptr);
    // Position survives the round trip, unlike the parent: a taker that needs a certain place must
    // set it.
    EXPECT_EQ(copy->GetNode().Position(), engine::Vec3(4, 0, 2));
}

// One row: the mode to set, and whether stored copies are then expected as children of the holder.
struct ParentingCase {
    bool developmentMode;
    bool storedUnderHolder;
};

// GoogleTest finds this by argument type and uses it to name the failing mode instead of dumping
// the bytes of the struct.
void PrintTo(const ParentingCase& c, std::ostream* out) {
    *out << (c.developmentMode ? "development mode" : "player build");
}

// Adds only the parameter interface, since TestWithParam would bring in a second ::testing::Test
// base.
class PoolParentingTable : public SceneObjectPoolTest,
                           public ::testing::WithParamInterface<ParentingCase> {};

TEST_P(PoolParentingTable, StoresUnderTheHolderOnlyInDevelopmentMode) {
    // Must come before AddMoney, because pre-warming already decides where the copies are placed.
    engine::Application::SetDevelopmentMode(GetParam().developmentMode);
    SceneObjectPool& pools = MakePools();
    AddMoney(pools, 1, false);
    engine::Node* holder = pools.GetNode().Find("money");
    ASSERT_NE(holder, nullptr);
    const engine::Node* expectedParent = GetParam().storedUnderHolder ? holder : nullptr;

    EXPECT_EQ(holder->ChildCount(), GetParam().storedUnderHolder ? 1 : 0);
    PoolObject* copy = pools.Take("money");
    EXPECT_EQ(copy->GetNode().Parent(), nullptr);
    copy->Return();
    EXPECT_EQ(copy->GetNode().Parent(), expectedParent);
    // A copy without a parent is still a root object of the pool's scene, in both modes.
    EXPECT_EQ(copy->Object().GetScene(), pools.Object().GetScene());
}

INSTANTIATE_TEST_SUITE_P(Modes, PoolParentingTable,
                         ::testing::Values(ParentingCase{true, true}, ParentingCase{false, false}));

// Both objects share a name, and the earlier one wins until it is destroyed; after the next step
// it has left the registry and the lookup falls through to the second.
TEST_F(SceneObjectPoolTest, LooksUpTheFirstRegisteredComponentByObjectName) {
    SceneObjectPool& first = MakePools("Car Pool");
    SceneObjectPool& second = MakePools("Car Pool");
    EXPECT_EQ(SceneObjectPool::SceneObjectPools().size(), 2u);
    EXPECT_EQ(SceneObjectPool::GetSceneObjectPool("Car Pool"), &first);
    EXPECT_EQ(SceneObjectPool::GetSceneObjectPool("car pool"), nullptr);

    SceneObject::Destroy(&first.Object());
    world.Step();
    EXPECT_EQ(SceneObjectPool::GetSceneObjectPool("Car Pool"), &second);
    EXPECT_EQ(SceneObjectPool::SceneObjectPools().size(), 1u);
}

TEST_F(SceneObjectPoolTest, CopyOutWhenItsComponentGoesCanStillBeReturned) {
    SceneObjectPool& pools = MakePools();
    AddMoney(pools, 1, false);
    // The copy outlives the pool's object because Take leaves it at the scene root, not below that
    // object.
    PoolObject* copy = pools.Take("money");
    SceneObject::Destroy(&pools.Object());
    world.Step();
    // Return must cope with its pool component being gone: it still succeeds and switches the copy
    // off.
    EXPECT_TRUE(copy->Return());
    EXPECT_FALSE(copy->Object().ActiveSelf());
}

// Takes a copy from the pools in its own creation hook.
class EarlyTaker : public engine::Component {
public:
    void OnCreate() override {
        SceneObjectPool* pools = SceneObjectPool::GetSceneObjectPool("Item Pool");
        // Without the null check, a pool created too late would crash here instead of failing the
        // assertion in the test.
        taken = pools ? pools->Take("money") : nullptr;
    }
    PoolObject* taken = nullptr;
};

TEST_F(SceneObjectPoolTest, SceneLoadMakesPoolsBeforeOtherComponentsAreCreated) {
    EarlyTaker* taker = nullptr;
    engine::SceneManager::RegisterScene("Load", [&taker](engine::Scene&) {
        // The taker is deliberately added before the pools. If components were created strictly in
        // the order added, its OnCreate would find no pool and taken would stay null.
        taker = &SceneObject::Create("User").AddComponent<EarlyTaker>();
        SceneObjectPool& pools = SceneObject::Create("Item Pool").AddComponent<SceneObjectPool>();
        pools.AddPool(SceneObjectPool::Pool("money", PooledTemplate("Money"), 2, false));
    });
    engine::SceneManager::LoadScene("Load");
    world.Step();
    ASSERT_NE(taker, nullptr);
    ASSERT_NE(taker->taken, nullptr);
    // Of the two copies "money 0" and "money 1" the last made goes first, which leaves one stored.
    EXPECT_EQ(taker->taken->Object().Name(), "money 1");
    EXPECT_EQ(SceneObjectPool::GetSceneObjectPool("Item Pool")->GetPool("money")->StoredCount(), 1);
}

TEST_F(SceneObjectPoolTest, TakeRandomDrawsFromEveryPoolAndUnknownNamesGiveNone) {
    SceneObjectPool& pools = MakePools("Car Pool");
    EXPECT_EQ(pools.TakeRandom(), nullptr);
    pools.AddPool(SceneObjectPool::Pool("Red Car", PooledTemplate("Car"), 1, true));
    pools.AddPool(SceneObjectPool::Pool("Blue Car", PooledTemplate("Car"), 1, true));
    std::set<std::string> drawn;
    // Nothing is returned, so both pools must be allowed to grow to serve 32 draws from one copy
    // each. With even odds, the chance of missing one pool altogether is 2 in 2^32.
    for (int i = 0; i < 32; ++i) {
        PoolObject* car = pools.TakeRandom();
        ASSERT_NE(car, nullptr);
        // The pool's name is recorded because both pools use the same template name, "Car".
        drawn.insert(car->OwnerPool()->PoolName);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Blue Car", "Red Car"}));

    ::testing::internal::CaptureStderr();
    // Besides giving null, an unknown name is reported on stderr, so that a misspelt pool can be
    // traced.
    EXPECT_EQ(pools.Take("Green Car"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Green Car"), std::string::npos);
}

}  // namespace
}  // namespace corelib
