/*
 * Checks the life of a Singleton component: made on first use, found when a loaded scene already
 * holds one, kept as the first of two copies, and made anew after its destruction. The Manager
 * below records whether it was the instance at the end of its own creation, which tells the kept
 * copy from the rejected one. Destruction takes effect as the world steps, so the tests step
 * before they look at handles. Compile-time checks of TypeName are here too, since the created
 * object is named by it.
 */
#include <gtest/gtest.h>

#include "corelib/core/Singleton.h"
#include "corelib/core/TypeName.h"
#include "corelib/time/Delay.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneManager.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using engine::SceneObject;
using engine::testing::TestWorld;

class Manager : public Singleton<Manager> {
public:
    void OnCreate() override {
        // The base decides which copy is the instance, so it has to run before the role is read.
        Singleton<Manager>::OnCreate();
        keptRole = IsInstance();
    }
    bool keptRole = false;
};

template <typename T>
struct Holder {};

// Evaluated by the compiler, so a wrong name breaks the build instead of a test. The outer
// namespace is dropped from the name.
static_assert(TypeName<Delay>() == "Delay");
// Scopes inside template arguments stay as the compiler writes them.
static_assert(TypeName<Holder<corelib::Delay>>().starts_with("Holder<"));
static_assert(TypeName<int>() == "int");

class SingletonTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(SingletonTest, CreatesAnObjectNamedAfterTheTypeOnFirstUse) {
    Manager& manager = Manager::Instance();
    EXPECT_EQ(manager.Object().Name(), "Manager");
    EXPECT_TRUE(manager.keptRole);
    EXPECT_EQ(&Manager::Instance(), &manager);
    EXPECT_EQ(manager.Object().GetScene(), &engine::SceneManager::PersistentScene());
}

TEST_F(SingletonTest, FindsAnActiveCopyInTheLoadedScenes) {
    SceneObject& parent = SceneObject::Create("Services");
    Manager* placed = nullptr;
    // The builder runs when the scene is loaded, and that is when the captured pointer gets its
    // value. The component sits on a child object, so it is not among the scene's roots.
    engine::SceneManager::RegisterScene("Menu", [&placed](engine::Scene&) {
        SceneObject& services = SceneObject::Create("Services");
        placed = &SceneObject::Create("Notifications", &services.GetNode()).AddComponent<Manager>();
    });
    engine::SceneManager::LoadScene("Menu", engine::LoadSceneMode::Additive);
    world.Step();
    (void)parent;
    EXPECT_EQ(&Manager::Instance(), placed);
}

TEST_F(SingletonTest, LaterCopyDestroysItselfAndTheFirstSurvivesSceneLoads) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    Manager& first = SceneObject::Create("First").AddComponent<Manager>();
    Manager& second = SceneObject::Create("Second").AddComponent<Manager>();
    // A handle turns false when its object is destroyed, while the plain reference must not be
    // touched after the step below.
    engine::Handle<SceneObject> secondObject(&second.Object());
    EXPECT_FALSE(second.keptRole);
    engine::SceneManager::LoadScene("Next");
    world.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(&Manager::Instance(), &first);
    // The name tells the survivor from a newly made instance, which would be called "Manager".
    EXPECT_EQ(first.Object().Name(), "First");
}

TEST_F(SingletonTest, MakesAFreshCopyOnceTheInstanceIsDestroyed) {
    Manager& first = Manager::Instance();
    engine::Handle<Manager> firstHandle(&first);
    SceneObject::Destroy(&first.Object());
    world.Step();
    // The handle, not the address, proves the old instance gone, as a new one could be given the
    // same memory.
    ASSERT_FALSE(firstHandle);
    Manager& fresh = Manager::Instance();
    EXPECT_TRUE(fresh.keptRole);
    EXPECT_EQ(fresh.Object().Name(), "Manager");
}

}  // namespace
}  // namespace corelib
